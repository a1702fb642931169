#include "platform/anim/LookAtSolver.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/TwoBoneIK.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {

// Turns `bone` by `share` of the way to facing `target`, never by more than `maxAngle` radians.
void turnTowards(Transform* bone, const Vec3& target, float share, float maxAngle) {
  if (!bone || share <= 0) return;
  const Vec3 facing = bone->rotation() * kForward;
  const Vec3 wanted = target - bone->position();
  if (glm::length(wanted) < 1e-5f) return;
  Quat turn = rotationBetween(facing, wanted);
  const float angle = 2 * std::acos(std::clamp(std::abs(turn.w), 0.0f, 1.0f));
  if (angle > maxAngle && angle > 1e-6f)
    turn = glm::slerp(Quat(1, 0, 0, 0), turn, maxAngle / angle);
  bone->setRotation(glm::slerp(Quat(1, 0, 0, 0), turn, std::min(share, 1.0f)) * bone->rotation());
}

}  // namespace

void solveLookAt(const LookAtBones& bones, const LookAtState& look) {
  const float w = std::clamp(look.weight, 0.0f, 1.0f);
  if (w <= 0) return;
  const float maxAngle = glm::pi<float>() * (1 - std::clamp(look.clampWeight, 0.0f, 1.0f));
  // The spine takes half the body's turn and the chest the rest of it.
  turnTowards(bones.spine, look.position, 0.5f * w * look.bodyWeight, maxAngle);
  turnTowards(bones.chest, look.position, w * look.bodyWeight, maxAngle);
  turnTowards(bones.head, look.position, w * look.headWeight, maxAngle);
  turnTowards(bones.leftEye, look.position, w * look.eyesWeight, maxAngle);
  turnTowards(bones.rightEye, look.position, w * look.eyesWeight, maxAngle);
}

}  // namespace engine
