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
        for (const Collider* c : o.getComponents<Collider>()) {
          if (!c->isActiveAndEnabled() || c->isTrigger) continue;
          if (bodyAbove(o)) continue;  // bodies move, kinematic ones too (cars, enemies)
          c->appendTriangles(vertices, triangles);
        }
        return true;
      },
      false);
}

}  // namespace engine
