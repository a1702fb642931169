#include "platform/physics/StaticGeometry.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

// The nearest active rigid body on the object or an ancestor.
const Rigidbody* bodyAbove(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent())
    for (const Rigidbody* b : o->getComponents<Rigidbody>())
      if (b->isActiveAndEnabled()) return b;
  return nullptr;
}

}  // namespace

void collectStaticGeometry(World& world, std::vector<float>& vertices,
                           std::vector<int>& triangles) {
  world.forEach(
      [&](SceneObject& o) {
        if (!o.activeInHierarchy()) return true;
        // Asked once per object, not per collider: an object may carry thousands.
        const std::vector<Collider*> colliders = o.getComponents<Collider>();
        if (colliders.empty() || bodyAbove(o)) return true;  // bodies move (cars, enemies)
        for (const Collider* c : colliders)
          if (c->isActiveAndEnabled() && !c->isTrigger) c->appendTriangles(vertices, triangles);
        return true;
      },
      false);
}

}  // namespace engine
