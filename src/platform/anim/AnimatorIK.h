#pragma once
// Goals that a character's components set on its animator during the IK pass
// (Component::onAnimatorIK). They hold for that pass only: every pass starts
// with all weights at 0, so a component that sets nothing leaves the animated pose.

#include "platform/core/Math.h"

namespace engine {

enum class IKGoal { LeftHand, RightHand, LeftFoot, RightFoot };
inline constexpr int kIKGoalCount = 4;

struct IKGoalState {
  Vec3 position{0};           // world
  Quat rotation{1, 0, 0, 0};  // world
  float positionWeight = 0;   // 0: the animated hand or foot, 1: the goal
  float rotationWeight = 0;
};

struct LookAtState {
  Vec3 position{0};      // world point to look at
  float weight = 0;      // overall, 0 to 1
  float bodyWeight = 0;  // how much the spine and chest turn
  float headWeight = 1;
  float eyesWeight = 0;
  float clampWeight = 0.5f;  // 0: turn as far as needed, 0.5: at most 90 degrees, 1: not at all
};

}  // namespace engine
