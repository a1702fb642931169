#pragma once
// The look-at part of the IK pass: turns the spine and chest (body weight), the
// head and the eyes towards a point, each no further than the clamp allows.

#include "platform/anim/AnimatorIK.h"

namespace engine {

class Transform;

struct LookAtBones {
  Transform* spine = nullptr;
  Transform* chest = nullptr;
  Transform* head = nullptr;
  Transform* leftEye = nullptr;
  Transform* rightEye = nullptr;
};

// Turns the bones present; a bone faces along its own +Z.
void solveLookAt(const LookAtBones& bones, const LookAtState& look);

}  // namespace engine
