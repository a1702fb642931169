#pragma once
// The bones of the humanoid rig, by their humanoid names. A bone's scene object
// carries the same name ("Hips", "LeftUpperArm", ...).

#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class HumanBone {
  Hips,
  Spine,
  Chest,
  Head,
  LeftEye,
  RightEye,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  LeftToes,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
  RightToes,
};

inline constexpr int kHumanBoneCount = 20;

// "Hips", "LeftUpperArm", ...
std::string_view humanBoneName(HumanBone bone);
// The bone with that exact name; none for anything else.
std::optional<HumanBone> humanBoneFromName(std::string_view name);

// Every bone, parents before children.
const std::array<HumanBone, kHumanBoneCount>& allHumanBones();

}  // namespace engine
