#pragma once
// The animated channels of one animator: a rotation and an offset for each
// humanoid bone, then one channel per animated property of its graph's clips.
// A frame holds a value for each channel; channels a clip leaves out are unset
// (bones then sit at their rest pose, properties keep what they had).

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorGraph.h"
#include "platform/anim/PropertyChannel.h"

namespace engine {

class HumanoidBones;
class SceneObject;

struct ChannelFrame {
  std::vector<Vec4> values;
  std::vector<uint8_t> set;
};

class PoseChannels {
 public:
  // Makes channels for every track of `graph`'s clips. Bone tracks of an
  // animator without a rig are reported (as `describeOwner`) and ignored.
  void bind(const AnimatorGraph& graph, bool humanoid, const std::string& describeOwner);
  // The pose of `state` at clip time `time`; state -1 gives the rest pose alone.
  void sample(int state, float time, ChannelFrame& out) const;
  // `from` towards `to` by `weight` (0 to 1); a channel set in one frame only keeps that value.
  void blend(const ChannelFrame& from, const ChannelFrame& to, float weight,
             ChannelFrame& out) const;
  // Writes the frame's set channels to the bones and properties.
  void apply(const ChannelFrame& frame, const HumanoidBones& bones, SceneObject& owner);

 private:
  static constexpr int kPositionChannels = kHumanBoneCount;
  static constexpr int kFirstProperty = 2 * kHumanBoneCount;
  int channelFor(const AnimationTrack& track);
  int channelCount() const { return kFirstProperty + static_cast<int>(properties_.size()); }

  bool humanoid_ = false;
  std::vector<std::shared_ptr<const AnimationClip>> clips_;  // by state
  std::vector<std::vector<int>> trackChannels_;              // by state, then track; -1: ignored
  std::vector<PropertyChannel> properties_;
};

}  // namespace engine
