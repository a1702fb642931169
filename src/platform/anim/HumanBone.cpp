/*
 * Converts between bones and their names through one table indexed by the enum's value.
 */
#include "platform/anim/HumanBone.h"

namespace engine {
namespace {

// Must stay in the order of HumanBone, since position is the only link between the two; a swapped
// pair would bind the wrong scene objects.
constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
    "Hips",          "Spine",         "Chest",         "Head",         "LeftEye",
    "RightEye",      "LeftUpperArm",  "LeftLowerArm",  "LeftHand",     "RightUpperArm",
    "RightLowerArm", "RightHand",     "LeftUpperLeg",  "LeftLowerLeg", "LeftFoot",
    "LeftToes",      "RightUpperLeg", "RightLowerLeg", "RightFoot",    "RightToes",
};

}  // namespace

std::string_view humanBoneName(HumanBone bone) {
  return kNames[static_cast<int>(bone)];
}

std::optional<HumanBone> humanBoneFromName(std::string_view name) {
  // The comparison is case-sensitive: "hips" finds nothing.
  for (int i = 0; i < kHumanBoneCount; ++i)
    if (kNames[i] == name) return static_cast<HumanBone>(i);
  return std::nullopt;
}

const std::array<HumanBone, kHumanBoneCount>& allHumanBones() {
  static const std::array<HumanBone, kHumanBoneCount> bones = [] {
    std::array<HumanBone, kHumanBoneCount> b{};
    // Follows enum order, so parents come first only while HumanBone lists them that way.
    for (int i = 0; i < kHumanBoneCount; ++i) b[i] = static_cast<HumanBone>(i);
    return b;
  }();
  return bones;
}

}  // namespace engine
