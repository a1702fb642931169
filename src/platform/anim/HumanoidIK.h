#pragma once
// Solves an IK pass on a humanoid rig: look-at first (it moves the shoulders),
// then each hand and foot goal with its two-bone chain.

#include <array>

#include "platform/anim/AnimatorIK.h"

namespace engine {

class HumanoidBones;
class Transform;

// `root` is the character's root, whose axes give the elbows and knees their bend.
void solveHumanoidIK(const HumanoidBones& bones, const Transform& root, const LookAtState& lookAt,
                     const std::array<IKGoalState, kIKGoalCount>& goals);

}  // namespace engine
