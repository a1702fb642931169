#pragma once
// What drives a character's bones; see RagdollSystem.

#include <cstdint>

enum class RagdollState : int32_t {
  animated = 0,        // the animation; the initial state
  ragdollEnabled = 1,  // physics
  blendToAnim = 2,     // switched off: blending from the fallen pose into the animation
};
