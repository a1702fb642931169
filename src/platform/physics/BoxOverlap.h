#pragma once
// Whether two oriented boxes overlap: the separating-axis test over their 15
// candidate axes (the faces of each and the cross products of their edges).
// Internal to the physics library.

#include <LinearMath/btTransform.h>

namespace engine {

// Boxes of half extents `halfA` and `halfB` placed at `a` and `b` overlap, or lie less than
// `tolerance` apart.
bool boxesOverlap(const btTransform& a, const btVector3& halfA, const btTransform& b,
                  const btVector3& halfB, btScalar tolerance);

}  // namespace engine
