/*
 * Finds the rig's bones once, remembers their rest pose, and poses them relative to it.
 */
#include "platform/anim/HumanoidBones.h"

#include "platform/anim/HumanoidRig.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine {

void HumanoidBones::bind(SceneObject& owner, const std::string& describeOwner) {
  // Only missing hips trigger a build; a rig with hips but no toes is left as it is and reported
  // below.
  if (!findHumanBone(owner, HumanBone::Hips)) buildHumanoidRig(owner);
  std::string missing;
  for (HumanBone bone : allHumanBones()) {
    const int i = static_cast<int>(bone);
    SceneObject* o = findHumanBone(owner, bone);
    objects_[i] = o;
    if (!o) {
      missing += (missing.empty() ? "" : ", ") + std::string(humanBoneName(bone));
      continue;
    }
    // Whatever pose the bones have now becomes the rest pose, so bind before anything poses them.
    restPosition_[i] = o->transform().localPosition();
    restRotation_[i] = o->transform().localRotation();
  }
  if (!missing.empty()) log().contentError(describeOwner, "the humanoid rig has no " + missing);
  bound_ = true;
}

Transform* HumanoidBones::transform(HumanBone bone) const {
  SceneObject* o = objects_[static_cast<int>(bone)].get();
  return o ? &o->transform() : nullptr;
}

void HumanoidBones::pose(HumanBone bone, const Quat& rotation, const Vec3& offset) const {
  const int i = static_cast<int>(bone);
  if (SceneObject* o = objects_[i].get()) {
    // Starts from the rest pose, not the present one, so repeated calls do not add up. The offset
    // is in the parent's space, unaffected by `rotation`.
    o->transform().setLocalRotation(restRotation_[i] * rotation);
    o->transform().setLocalPosition(restPosition_[i] + offset);
  }
}

}  // namespace engine
