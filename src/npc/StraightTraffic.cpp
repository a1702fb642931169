/*
 * Reads the local angles each frame and writes them back with z zeroed.
 */
#include "npc/StraightTraffic.h"

#include "platform/core/Transform.h"

void StraightTraffic::update() {
  const engine::Vec3 e = transform().localEulerAngles();
  transform().setLocalEulerAngles({e.x, e.y, 0});
}

SKY_COMPONENT(StraightTraffic)
