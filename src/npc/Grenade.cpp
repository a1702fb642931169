/*
 * Counts down from delayTime, then sets off a blast that pushes bodies and hurts gunners. The
 * blast works in two passes, first collecting the objects in range and then acting on them,
 * because hurting a gunner can change colliders. The grenade removes itself at the end, even when
 * there is no effect or physics to use.
 */
#include "npc/Grenade.h"

#include "npc/EnemyAI2.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "state/Tags.h"

void Grenade::start() {
  // Replaces whatever value countdown was given, so delayTime alone sets the fuse.
  countdown = delayTime;
}

void Grenade::update() {
  countdown -= engine().clock().deltaTime();
  if (countdown <= 0 && !hasExploded) {
    explode();
    hasExploded = true;
  }
}

void Grenade::explode() {
  const engine::Vec3 centre = transform().position();
  engine::World& world = object().world();
  if (explosionEffect) {
    engine::SceneObject& effect = world.instantiate(*explosionEffect);
    effect.transform().setPosition(centre);
    effect.transform().setRotation(transform().rotation());
    effect.setActive(true);
    world.destroy(effect, 2.0f);
  }
  if (auto* physics = engine().subsystem<engine::Physics>()) {
    // Hooks below may disable colliders; keep the objects, not the collider pointers.
    std::vector<engine::Ref<engine::SceneObject>> caught;
    for (engine::Collider* c : physics->overlapSphere(centre, blastRadius))
      caught.push_back(c->object().ref());
    for (const auto& ref : caught) {
      engine::SceneObject* o = ref.get();
      // Looks for a body on the collider's own object only; a collider on a child without its own
      // body is passed over.
      auto* body = o ? o->getComponent<engine::Rigidbody>() : nullptr;
      if (!body) continue;
      // Forces do not move a kinematic body, so it is made physical before the push. Objects
      // tagged Enemy are set back to kinematic straight afterwards; others stay physical.
      body->setKinematic(false);
      body->addExplosionForce(blastForce, centre, blastRadius, 0);
      if (!o->compareTag(Tags::Enemy)) continue;
      body->setKinematic(true);
      if (auto* gunner = o->getComponent<EnemyAI2>()) {
        gunner->Damage(gunnerDamage);
        gunner->playerDetected = true;
        gunner->changeAnimatorBool(AnimatorParams::PlayerDetected, true);
      }
    }
  }
  world.destroy(object());
}

void Grenade::reflect(engine::TypeBuilder<Grenade>& t) {
  t.field("delayTime", &Grenade::delayTime)
      .field("explosionEffect", &Grenade::explosionEffect)
      .field("blastRadius", &Grenade::blastRadius)
      .field("blastForce", &Grenade::blastForce)
      .field("countdown", &Grenade::countdown)
      .field("gunnerDamage", &Grenade::gunnerDamage)
      .field("hasExploded", &Grenade::hasExploded)
      .op("explode", &Grenade::explode);
}

SKY_COMPONENT(Grenade)
