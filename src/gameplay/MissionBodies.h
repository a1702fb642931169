#pragma once
// Stopping what reached a mission place: the rigid body of the object itself
// or, failing that, of its nearest ancestor that has one.

#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

inline engine::Rigidbody* bodyOf(const engine::SceneObject& o) {
  return o.getComponentInParent<engine::Rigidbody>(true);
}

inline void setBodyKinematic(const engine::SceneObject& o, bool kinematic) {
  if (engine::Rigidbody* body = bodyOf(o)) body->setKinematic(kinematic);
}
