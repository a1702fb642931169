#pragma once
// The navigation tests' ground: a 40 x 40 slab with a 20-unit wall across its middle (along x,
// at z = 0).

#include "platform/nav/NavGeometry.h"

inline engine::NavGeometry groundWithWall() {
  engine::NavGeometry g;
  g.addBox({-20, -1, -20}, {20, 0, 20});
  g.addBox({-10, 0, -0.5f}, {10, 3, 0.5f});
  return g;
}
