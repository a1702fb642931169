/*
 * Stores the ground's height minus the object's own each frame and, if isControlled, sets the body
 * kinematic from its sign: ground at 0 and object at 2 give -2, so kinematic.
 */
#include "hero/GroundCollision.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "state/Tags.h"

void GroundCollision::update() {
  engine::SceneObject* ground = engine().world().findWithTag(Tags::Ground);
  if (!ground) return;
  floorDist2 = ground->transform().position().y - transform().position().y;
  if (!isControlled) return;
  if (auto* body = object().getComponent<engine::Rigidbody>()) body->setKinematic(floorDist2 <= 0);
}

void GroundCollision::reflect(engine::TypeBuilder<GroundCollision>& t) {
  t.field("isControlled", &GroundCollision::isControlled)
      .field("floorDist2", &GroundCollision::floorDist2);
}

SKY_COMPONENT(GroundCollision)
