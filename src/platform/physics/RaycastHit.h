#pragma once
// What a ray query found.

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct RaycastHit {
  Ref<Collider> collider;
  Ref<SceneObject> object;  // the collider's object
  Ref<Rigidbody> body;      // the rigid body the collider moves with, if any
  Vec3 point{0};
  Vec3 normal{0, 1, 0};  // surface normal at the point, facing the ray's origin side
  float distance = 0;    // from the ray's origin
};

// Whether a query reports triggers.
enum class TriggerQuery { UseGlobal, Ignore, Collide };

}  // namespace engine
