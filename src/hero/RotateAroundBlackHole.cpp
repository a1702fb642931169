/*
 * Turns by speed times frame time, so the pace does not depend on the frame rate: at 10 a full
 * circle takes 36 s. Without a target the object stays put.
 */
#include "hero/RotateAroundBlackHole.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

void RotateAroundBlackHole::update() {
  if (!Target) return;
  transform().rotateAround(Target->transform().position(), engine::kUp,
                           Speed * engine().clock().deltaTime());
}

void RotateAroundBlackHole::reflect(engine::TypeBuilder<RotateAroundBlackHole>& t) {
  t.field("Target", &RotateAroundBlackHole::Target).field("Speed", &RotateAroundBlackHole::Speed);
}

SKY_COMPONENT(RotateAroundBlackHole)
