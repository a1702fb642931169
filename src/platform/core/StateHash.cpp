/*
 * Feeds each visited object's name, own active flag, local position and local rotation into one
 * FNV-1a hash. Visiting order affects the result; scale is not included.
 */
#include "platform/core/StateHash.h"

#include "platform/core/Fnv.h"
#include "platform/core/World.h"

namespace engine {

uint64_t stateHash(const World& world) {
  Fnv1a fnv;
  world.forEach([&](SceneObject& o) {
    fnv.bytes(o.name().data(), o.name().size());
    const char active = o.activeSelf() ? 1 : 0;
    fnv.bytes(&active, 1);
    const Vec3 p = o.transform().localPosition();
    const Quat q = o.transform().localRotation();
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) fnv.value(v == 0 ? 0.0f : v);  // -0 as +0
    return true;
  });
  return fnv.h;
}

}  // namespace engine
