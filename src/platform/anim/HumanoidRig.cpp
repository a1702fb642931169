/*
 * Holds the rest skeleton as a table and finds or builds the matching scene objects by name. The
 * builder goes through the bones in order, keeps those it finds below the root and creates the
 * others under the parent object it has already recorded. Lookup goes by name alone, so an
 * unrelated object with a bone's name is taken for that bone.
 */
#include "platform/anim/HumanoidRig.h"

#include <array>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace engine {
namespace {

using B = HumanBone;

// Left side first, mirrored for the right.
constexpr float kShoulderX = 0.19f;
constexpr float kHipX = 0.1f;
constexpr float kEyeX = 0.035f;

// Indexed by the HumanBone value, so the rows must follow the enum's order. The heights add up
// along the chain: 0.95 + 0.10 + 0.20 + 0.30 puts the head's origin at 1.55, and its 0.25 segment
// ends at 1.8.
const std::array<HumanBoneLayout, kHumanBoneCount> kLayout = {{
    {std::nullopt, {0, 0.95f, 0}, {0, 0.10f, 0}},            // Hips
    {B::Hips, {0, 0.10f, 0}, {0, 0.20f, 0}},                 // Spine
    {B::Spine, {0, 0.20f, 0}, {0, 0.30f, 0}},                // Chest
    {B::Chest, {0, 0.30f, 0}, {0, 0.25f, 0}},                // Head
    {B::Head, {-kEyeX, 0.10f, 0.09f}, {0, 0, 0.02f}},        // LeftEye
    {B::Head, {kEyeX, 0.10f, 0.09f}, {0, 0, 0.02f}},         // RightEye
    {B::Chest, {-kShoulderX, 0.24f, 0}, {0, -0.28f, 0}},     // LeftUpperArm
    {B::LeftUpperArm, {0, -0.28f, 0}, {0, -0.26f, 0}},       // LeftLowerArm
    {B::LeftLowerArm, {0, -0.26f, 0}, {0, -0.08f, 0}},       // LeftHand
    {B::Chest, {kShoulderX, 0.24f, 0}, {0, -0.28f, 0}},      // RightUpperArm
    {B::RightUpperArm, {0, -0.28f, 0}, {0, -0.26f, 0}},      // RightLowerArm
    {B::RightLowerArm, {0, -0.26f, 0}, {0, -0.08f, 0}},      // RightHand
    {B::Hips, {-kHipX, -0.05f, 0}, {0, -0.42f, 0}},          // LeftUpperLeg
    {B::LeftUpperLeg, {0, -0.42f, 0}, {0, -0.42f, 0}},       // LeftLowerLeg
    {B::LeftLowerLeg, {0, -0.42f, 0}, {0, -0.04f, 0.12f}},   // LeftFoot
    {B::LeftFoot, {0, -0.04f, 0.12f}, {0, 0, 0.05f}},        // LeftToes
    {B::Hips, {kHipX, -0.05f, 0}, {0, -0.42f, 0}},           // RightUpperLeg
    {B::RightUpperLeg, {0, -0.42f, 0}, {0, -0.42f, 0}},      // RightLowerLeg
    {B::RightLowerLeg, {0, -0.42f, 0}, {0, -0.04f, 0.12f}},  // RightFoot
    {B::RightFoot, {0, -0.04f, 0.12f}, {0, 0, 0.05f}},       // RightToes
}};

// Depth first: a child is tested before what lies below it, and its whole subtree before the next
// sibling. The root's own name is not tested.
SceneObject* findNamedBelow(SceneObject& root, std::string_view name) {
  for (Transform* c : root.transform().children()) {
    if (c->object().name() == name) return &c->object();
    if (SceneObject* found = findNamedBelow(c->object(), name)) return found;
  }
  return nullptr;
}

}  // namespace

SceneObject* findHumanBone(SceneObject& root, HumanBone bone) {
  return findNamedBelow(root, humanBoneName(bone));
}

const HumanBoneLayout& humanBoneLayout(HumanBone bone) {
  return kLayout[static_cast<int>(bone)];
}

float humanBoneLength(HumanBone bone) {
  return glm::length(humanBoneSegment(bone));
}

SceneObject& buildHumanoidRig(SceneObject& root) {
  std::array<SceneObject*, kHumanBoneCount> made{};
  for (HumanBone bone : allHumanBones()) {
    SceneObject* o = findHumanBone(root, bone);
    if (!o) {
      const HumanBoneLayout& l = humanBoneLayout(bone);
      // The parent's slot must be filled by now, so a parent has to come before its children in
      // the bone order. It may hold a kept bone as well as a new one.
      SceneObject* parent = l.parent ? made[static_cast<int>(*l.parent)] : &root;
      o = &root.world().create(std::string(humanBoneName(bone)), parent);
      // Only a new bone is placed at rest; a kept one stays where it is.
      o->transform().setLocalPosition(l.restPosition);
    }
    made[static_cast<int>(bone)] = o;
  }
  return *made[0];
}

}  // namespace engine
