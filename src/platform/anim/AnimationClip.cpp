/*
 * Holds keyframed tracks and answers two questions for playback: which clip time a span of play
 * corresponds to, and what value a track has at that time. The builder calls turn lists of timed
 * angles or offsets into tracks, and they all pass through `addTrack`, which sorts the keys that
 * `sample` searches.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec4 AnimationTrack::sample(float time) const {
  if (keys.empty()) return target == TrackTarget::BoneRotation ? Vec4(0, 0, 0, 1) : Vec4(0);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two end checks above leave `time` strictly between the first and last key, so `next` is
  // neither begin nor end and `next - 1` exists. Keys at 0 and 2 sampled at 0.5 give f = 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (target == TrackTarget::Active) return a.value;
  const float span = b.time - a.time;
  const float f = span > 0 ? (time - a.time) / span : 1.0f;
  if (target == TrackTarget::BoneRotation)
    return toVec4(glm::slerp(toQuat(a.value), toQuat(b.value), f));
  return glm::mix(a.value, b.value, f);
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {}

float AnimationClip::clipTime(double elapsed, bool loop) const {
  if (length_ <= 0) return 0;
  // Only the upper end is limited here; `sample` answers a negative time with the first key.
  if (!loop) return static_cast<float>(std::min<double>(elapsed, length_));
  // For a length of 2, 5 seconds of play give 1, and exactly 2 gives 0 rather than the end.
  return static_cast<float>(std::fmod(std::max(elapsed, 0.0), static_cast<double>(length_)));
}

AnimationClip& AnimationClip::rotate(HumanBone bone,
                                     const std::vector<std::pair<float, Vec3>>& eulerKeys) {
  AnimationTrack t;
  t.target = TrackTarget::BoneRotation;
  t.bone = bone;
  for (auto& [time, euler] : eulerKeys) t.keys.push_back({time, toVec4(eulerToQuat(euler))});
  return addTrack(std::move(t));
}

AnimationClip& AnimationClip::shift(HumanBone bone,
                                    const std::vector<std::pair<float, Vec3>>& offsetKeys) {
  AnimationTrack t;
  t.target = TrackTarget::BonePosition;
  t.bone = bone;
  for (auto& [time, offset] : offsetKeys) t.keys.push_back({time, Vec4(offset, 0)});
  return addTrack(std::move(t));
}

AnimationClip& AnimationClip::addTrack(AnimationTrack track) {
  // A stable sort keeps keys of equal time in the order given. `sample` takes the last of them
  // from that time on, so two keys at one time make a jump.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  tracks_.push_back(std::move(track));
  return *this;
}

}  // namespace engine
