/*
 * Runs inverse kinematics on a humanoid that is already posed: the look-at turns the upper body,
 * then each goal moves one limb and may turn its end bone. The solvers start from the bones'
 * current transforms, so the animated pose must be written before the call, and every step builds
 * on the one before it.
 */
#include "platform/anim/HumanoidIK.h"

#include <algorithm>

#include "platform/anim/HumanoidBones.h"
#include "platform/anim/LookAtSolver.h"
#include "platform/anim/TwoBoneIK.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {

using B = HumanBone;

struct Limb {
  B upper, lower, end;
  Vec3 bendHint;  // in the character's axes: elbows go back and out, knees forward
};

// Indexed by goal number, so the rows must keep the order of the goals array.
const std::array<Limb, kIKGoalCount> kLimbs = {{
    {B::LeftUpperArm, B::LeftLowerArm, B::LeftHand, {-0.3f, 0, -1}},
    {B::RightUpperArm, B::RightLowerArm, B::RightHand, {0.3f, 0, -1}},
    {B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, {0, 0, 1}},
    {B::RightUpperLeg, B::RightLowerLeg, B::RightFoot, {0, 0, 1}},
}};

}  // namespace

void solveHumanoidIK(const HumanoidBones& bones, const Transform& root, const LookAtState& lookAt,
                     const std::array<IKGoalState, kIKGoalCount>& goals) {
  solveLookAt({bones.transform(B::Spine), bones.transform(B::Chest), bones.transform(B::Head),
               bones.transform(B::LeftEye), bones.transform(B::RightEye)},
              lookAt);
  for (int i = 0; i < kIKGoalCount; ++i) {
    const IKGoalState& goal = goals[i];
    const Limb& limb = kLimbs[i];
    Transform* end = bones.transform(limb.end);
    if (goal.positionWeight > 0) {
      // The hint is turned from the character's axes to world axes, and normalized because the arm
      // rows are longer than 1.
      solveTwoBoneIK({bones.transform(limb.upper), bones.transform(limb.lower), end}, goal.position,
                     goal.positionWeight, root.rotation() * glm::normalize(limb.bendHint));
    }
    // Comes after the chain is solved, because turning the bones above carries the end bone along
    // and would spoil a rotation set earlier.
    if (end && goal.rotationWeight > 0)
      end->setRotation(
          glm::slerp(end->rotation(), goal.rotation, std::min(goal.rotationWeight, 1.0f)));
  }
}

}  // namespace engine
