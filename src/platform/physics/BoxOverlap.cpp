#include "platform/physics/BoxOverlap.h"

#include <cmath>

namespace engine {

bool boxesOverlap(const btTransform& a, const btVector3& halfA, const btTransform& b,
                  const btVector3& halfB, btScalar tolerance) {
  const btMatrix3x3& axesA = a.getBasis();
  // b's axes and the offset between the centres, in a's frame.
  const btMatrix3x3 r = axesA.transposeTimes(b.getBasis());
  const btVector3 t = (b.getOrigin() - a.getOrigin()) * axesA;
  // Edges that are nearly parallel make a cross product of almost nothing: the small term
  // keeps its test from rejecting boxes that touch.
  btScalar absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) absR[i][j] = std::abs(r[i][j]) + btScalar(1e-6);

  for (int i = 0; i < 3; ++i) {
    const btScalar rb = halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
    if (std::abs(t[i]) > halfA[i] + rb + tolerance) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar ra = halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
    const btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(d) > ra + halfB[j] + tolerance) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
      const btScalar rb = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
      const btScalar d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(d) > ra + rb + tolerance) return false;
    }
  }
  return true;
}

}  // namespace engine
