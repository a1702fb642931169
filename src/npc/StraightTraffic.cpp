#include "npc/StraightTraffic.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace {
constexpr float kUpright = 1e-3f;  // degrees of roll too small to clear
}  // namespace

void StraightTraffic::update() {
  const engine::Vec3 e = transform().localEulerAngles();
  // Writing an upright rotation back would count the car or walker, and everything it
  // carries, as moved (the physics and the renderer then look at all of it again).
  if (std::abs(e.z) > kUpright) transform().setLocalEulerAngles({e.x, e.y, 0});
}

SKY_COMPONENT(StraightTraffic)
