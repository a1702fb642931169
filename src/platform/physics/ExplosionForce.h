#pragma once
// The push of an explosion on a body (formula in docs/physics.md).

#include "platform/core/Math.h"

namespace engine {

// Force on a body whose centre of mass is at `body`: strength `force` × (1 − d / `radius`)
// for the distance d from `centre`, nothing at or beyond `radius`, directed away from
// `centre` lowered by `upwardsModifier`. Zero for a radius of 0 or less or non-finite input.
Vec3 explosionForce(float force, const Vec3& centre, float radius, float upwardsModifier,
                    const Vec3& body);

}  // namespace engine
