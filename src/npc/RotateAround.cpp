/*
 * Orbits a fixed centre by an angle scaled with frame time, so the speed does not depend on the
 * frame rate.
 */
#include "npc/RotateAround.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

void RotateAround::start() {
  if (target) point = target->transform().position();
  // Done once, as each later turn rotates the object along with its position.
  transform().lookAt(point, engine::kUp);
}

void RotateAround::update() {
  // The default speedMod of 10 gives 200 degrees per second, a full circle in 1.8 s.
  transform().rotateAround(point, engine::kUp, 20 * speedMod * engine().clock().deltaTime());
}

void RotateAround::reflect(engine::TypeBuilder<RotateAround>& t) {
  t.field("target", &RotateAround::target)
      .field("speedMod", &RotateAround::speedMod)
      .field("point", &RotateAround::point);
}

SKY_COMPONENT(RotateAround)
