/*
 * Moves the object every update and, on a collision, leaves a detached copy of its spark for three
 * seconds.
 */
#include "hero/HeartBeat.h"

#include "platform/core/Engine.h"

void HeartBeat::update() {
  transform().translate({x, y, z});
}

void HeartBeat::onCollisionEnter(const engine::Collision&) {
  if (!spark) return;
  engine::World& world = engine().world();
  engine::SceneObject& copy = world.instantiate(*spark, &object());
  // Set while the copy is still this object's child, so the pose counts from here, not from the
  // world.
  copy.transform().setLocalPosition(spark->transform().localPosition());
  copy.transform().setLocalRotation(spark->transform().localRotation());
  copy.transform().setParent(nullptr, true);  // stays where it was made
  world.destroy(copy, 3.0f);
}

void HeartBeat::reflect(engine::TypeBuilder<HeartBeat>& t) {
  t.field("x", &HeartBeat::x)
      .field("y", &HeartBeat::y)
      .field("z", &HeartBeat::z)
      .field("spark", &HeartBeat::spark);
}

SKY_COMPONENT(HeartBeat)
