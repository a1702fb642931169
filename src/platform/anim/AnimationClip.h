#pragma once
// A clip: keyframed tracks over `length` seconds, read from
// content/clips/<Name>.json (see ClipFile) or made in code.
// Bone tracks turn or shift humanoid bones relative to their rest pose;
// property tracks animate an object below the animator's (its transform, its
// active flag, or a reflected number field of one of its components).

#include <string>
#include <utility>
#include <vector>

#include "platform/anim/HumanBone.h"
#include "platform/core/Math.h"

namespace engine {

enum class TrackTarget {
  BoneRotation,  // value: rotation from rest (stored as a quaternion x, y, z, w)
  BonePosition,  // value: offset from the rest position, parent axes
  Position,      // local position of the object at `path`
  Rotation,      // local Euler angles (degrees) of the object at `path`
  Scale,         // local scale of the object at `path`
  Active,        // the object at `path` is active while the value is 0.5 or more
  Field,         // a number field (or one element of a vector or colour field)
};

struct Keyframe {
  float time = 0;
  Vec4 value{0};
};

struct AnimationTrack {
  TrackTarget target = TrackTarget::BoneRotation;
  HumanBone bone = HumanBone::Hips;  // bone tracks
  std::string path;                  // property tracks: "" is the animator's own object
  std::string component;             // Field tracks: component type name
  std::string field;                 // Field tracks: "alpha", or "color.a" for one element
  std::vector<Keyframe> keys;        // by rising time

  // Value at `time`: the first key before it, the last after it, linear between
  // (spherical for rotations; held until the next key for Active).
  Vec4 sample(float time) const;
};

class AnimationClip {
 public:
  AnimationClip(std::string name, float length, bool loop);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<AnimationTrack>& tracks() const { return tracks_; }
  // Clip time after `elapsed` seconds of play: wrapped when looping, else held at the end.
  float clipTime(double elapsed, bool loop) const;

  // Builders for clips made in code; keys are (time, Euler degrees) or (time, offset).
  AnimationClip& rotate(HumanBone bone, const std::vector<std::pair<float, Vec3>>& eulerKeys);
  AnimationClip& shift(HumanBone bone, const std::vector<std::pair<float, Vec3>>& offsetKeys);
  AnimationClip& addTrack(AnimationTrack track);

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<AnimationTrack> tracks_;
};

inline Quat toQuat(const Vec4& v) {
  return Quat(v.w, v.x, v.y, v.z);
}
inline Vec4 toVec4(const Quat& q) {
  return Vec4(q.x, q.y, q.z, q.w);
}

}  // namespace engine
