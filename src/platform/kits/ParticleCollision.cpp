/*
 * Tests the particles one by one as spheres against the physics world and reports the first
 * collider found on another object, then stops until the next frame. Without a physics subsystem
 * it does nothing.
 */
#include "platform/kits/ParticleCollision.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"

namespace engine {

void ParticleCollision::update() {
  auto* system = getComponent<ParticleSystem>();
  auto* physics = engine().subsystem<Physics>();
  if (!system) {
    log().contentError(describe(), "needs a ParticleSystem on the same object");
    return;
  }
  if (!physics) return;
  const Mat4& toWorld = transform().localToWorld();
  for (const ParticleSystem::Particle& p : system->particles()) {
    // Particles simulated in local space must be moved to world space for the query.
    const Vec3 at = system->worldSpace ? p.position : Vec3(toWorld * Vec4(p.position, 1));
    // A scale of 0.5, size 0.4 and size factor 1 give radius 0.2. A particle without a lifetime
    // counts as fully aged, which avoids dividing by zero.
    const float radius =
        radiusScale * p.size * system->sizeAt(p.lifetime > 0 ? p.age / p.lifetime : 1);
    for (Collider* c : physics->overlapSphere(at, radius, static_cast<unsigned>(layerMask),
                                              TriggerQuery::Ignore)) {
      // The emitter's own colliders are passed over, and the search goes on.
      if (&c->object() == &object()) continue;
      // Only the first report per frame goes through; no need to look further.
      physics->reportParticleCollision(object(), c->object());
      return;
    }
  }
}

void ParticleCollision::reflect(TypeBuilder<ParticleCollision>& t) {
  t.field("radiusScale", &ParticleCollision::radiusScale)
      .field("layerMask", &ParticleCollision::layerMask);
}

}  // namespace engine

SKY_COMPONENT(engine::ParticleCollision)
