#pragma once
// An animator's view of its humanoid rig: the bone objects below it, found by
// name, with the rest pose they had when found.

#include <array>
#include <string>

#include "platform/anim/HumanBone.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {

class SceneObject;
class Transform;

class HumanoidBones {
 public:
  // Finds the bones below `owner`, building the whole rig when it has no hips.
  // Missing bones are reported as one content error; the rest still work.
  void bind(SceneObject& owner, const std::string& describeOwner);
  bool bound() const { return bound_; }

  // The bone's transform; nullptr when the rig lacks it or it was destroyed.
  Transform* transform(HumanBone bone) const;
  // Puts the bone at its rest pose turned by `rotation` and moved by `offset`.
  void pose(HumanBone bone, const Quat& rotation, const Vec3& offset) const;

 private:
  std::array<Ref<SceneObject>, kHumanBoneCount> objects_;
  std::array<Vec3, kHumanBoneCount> restPosition_{};
  std::array<Quat, kHumanBoneCount> restRotation_{};
  bool bound_ = false;
};

}  // namespace engine
