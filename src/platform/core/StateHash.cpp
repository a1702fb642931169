#include "platform/core/StateHash.h"

#include <cstring>

#include "platform/core/World.h"

namespace engine {
namespace {
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void f(float v) {
    if (v == 0) v = 0;  // -0 and +0 hash alike
    bytes(&v, sizeof v);
  }
};
}  // namespace

uint64_t stateHash(const World& world) {
  Fnv fnv;
  world.forEach([&](SceneObject& o) {
    fnv.bytes(o.name().data(), o.name().size());
    const char active = o.activeSelf() ? 1 : 0;
    fnv.bytes(&active, 1);
    const Vec3 p = o.transform().localPosition();
    const Quat q = o.transform().localRotation();
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) fnv.f(v);
    return true;
  });
  return fnv.h;
}

}  // namespace engine
