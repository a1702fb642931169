/*
 * Turns the clips of an animator's graph into flat frames of values and writes such frames to
 * bones and properties. Binding fixes the channel layout, sampling fills a frame from one state's
 * clip, blending mixes two frames, and applying writes the result out. All of these index by the
 * layout of the latest bind, so a frame sampled under an earlier graph no longer matches.
 */
#include "platform/anim/PoseChannels.h"

#include "platform/anim/HumanoidBones.h"
#include "platform/core/Log.h"

namespace engine {

// With 20 bones, rotations take channels 0 to 19, positions 20 to 39, and properties start at 40.
// Tracks of different clips that move the same property share a channel, which is what lets their
// values blend.
int PoseChannels::channelFor(const AnimationTrack& track) {
  if (track.target == TrackTarget::BoneRotation) return static_cast<int>(track.bone);
  if (track.target == TrackTarget::BonePosition)
    return kPositionChannels + static_cast<int>(track.bone);
  for (size_t i = 0; i < properties_.size(); ++i)
    if (properties_[i].sameTarget(track)) return kFirstProperty + static_cast<int>(i);
  properties_.emplace_back(track);
  return kFirstProperty + static_cast<int>(properties_.size()) - 1;
}

void PoseChannels::bind(const AnimatorGraph& graph, bool humanoid,
                        const std::string& describeOwner) {
  humanoid_ = humanoid;
  clips_.clear();
  trackChannels_.clear();
  properties_.clear();
  for (const AnimatorState& state : graph.states) {
    // A state without a clip still gets an entry in both lists, so that they stay indexed by state
    // number.
    clips_.push_back(state.clip);
    std::vector<int>& channels = trackChannels_.emplace_back();
    if (!state.clip) continue;
    for (const AnimationTrack& track : state.clip->tracks()) {
      const bool boneTrack =
          track.target == TrackTarget::BoneRotation || track.target == TrackTarget::BonePosition;
      if (boneTrack && !humanoid) {
        log().contentError(describeOwner,
                           "clip \"" + state.clip->name() +
                               "\" moves humanoid bones but this animator has no humanoid rig");
        // Keeps the channel list parallel to the clip's tracks; sample() skips the -1.
        channels.push_back(-1);
      } else {
        channels.push_back(channelFor(track));
      }
    }
  }
}

void PoseChannels::sample(int state, float time, ChannelFrame& out) const {
  const size_t n = channelCount();
  out.values.assign(n, Vec4(0));
  out.set.assign(n, 0);
  // On a rig every bone channel counts as set and starts at rest: the identity rotation (w last)
  // and a zero offset. A bone the clip leaves out thus returns to rest instead of keeping an
  // earlier pose.
  if (humanoid_) {
    for (int i = 0; i < kFirstProperty; ++i) out.set[i] = 1;
    for (int i = 0; i < kHumanBoneCount; ++i) out.values[i] = Vec4(0, 0, 0, 1);
  }
  if (state < 0 || state >= static_cast<int>(clips_.size()) || !clips_[state]) return;
  const auto& tracks = clips_[state]->tracks();
  for (size_t t = 0; t < tracks.size(); ++t) {
    const int c = trackChannels_[state][t];
    if (c < 0) continue;
    out.values[c] = tracks[t].sample(time);
    out.set[c] = 1;
  }
}

void PoseChannels::blend(const ChannelFrame& from, const ChannelFrame& to, float weight,
                         ChannelFrame& out) const {
  const size_t n = channelCount();
  out.values.resize(n);
  out.set.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // A `from` frame may be shorter than the layout, for example empty, and its missing channels
    // count as unset. `to` has no such check and must cover every channel.
    const bool a = i < from.set.size() && from.set[i];
    const bool b = to.set[i];
    out.set[i] = a || b;
    if (!a || !b) {
      out.values[i] = b ? to.values[i] : (a ? from.values[i] : Vec4(0));
    } else if (i < kHumanBoneCount) {
      out.values[i] = toVec4(glm::slerp(toQuat(from.values[i]), toQuat(to.values[i]), weight));
    } else if (i < kFirstProperty || properties_[i - kFirstProperty].continuous()) {
      out.values[i] = glm::mix(from.values[i], to.values[i], weight);
    } else {
      // On/off values can't be mixed, so they switch halfway: weight 0.49 still gives `from`, 0.5
      // gives `to`.
      out.values[i] = weight < 0.5f ? from.values[i] : to.values[i];
    }
  }
}

void PoseChannels::apply(const ChannelFrame& frame, const HumanoidBones& bones,
                         SceneObject& owner) {
  if (humanoid_) {
    // The set flags are not consulted for bones, because sample() marks all of them on a rig and
    // blend() keeps the marks.
    for (HumanBone bone : allHumanBones()) {
      const int i = static_cast<int>(bone);
      bones.pose(bone, toQuat(frame.values[i]), Vec3(frame.values[kPositionChannels + i]));
    }
  }
  for (size_t p = 0; p < properties_.size(); ++p)
    if (frame.set[kFirstProperty + p])
      properties_[p].apply(owner, frame.values[kFirstProperty + p]);
}

}  // namespace engine
