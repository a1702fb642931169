#pragma once
// Two-bone IK for an arm or a leg: turns the upper and lower bone so that the
// end (hand or foot) reaches the goal. A goal out of reach gets the limb
// straight and pointing at it. The limb bends in the plane it is already bent
// in, or towards `bendHint` (world direction) when it is straight.

#include "platform/core/Math.h"

namespace engine {

class Transform;

struct TwoBoneChain {
  Transform* upper = nullptr;
  Transform* lower = nullptr;
  Transform* end = nullptr;
};

// Moves the end `weight` (0 to 1) of the way from its animated place to `goal`.
void solveTwoBoneIK(const TwoBoneChain& chain, const Vec3& goal, float weight,
                    const Vec3& bendHint);

// Shortest rotation turning direction `from` onto `to` (both any length but not zero).
Quat rotationBetween(const Vec3& from, const Vec3& to);

}  // namespace engine
