/*
 * Tracks hit points and turns their loss into a single death: Damage subtracts and calls Die,
 * which stops the movement and sets the animator flag.
 */
#include "npc/Enemy.h"

#include "platform/anim/Animator.h"
#include "platform/core/Saturating.h"
#include "platform/core/SceneObject.h"
#include "platform/kits/SplinePathMover.h"
#include "platform/physics/Rigidbody.h"
#include "state/Tags.h"

void Enemy::start() {
  SetKinematic(true);
  // Replaces whatever hp the scene gave, so maxHp is the value to tune.
  hp = maxHp;
}

void Enemy::SetKinematic(bool newValue) {
  for (engine::Rigidbody* body : object().getComponentsInChildren<engine::Rigidbody>())
    body->setKinematic(newValue);
}

void Enemy::Damage(int info) {
  // Hits on a dead enemy are dropped here, so Damage cannot call Die twice.
  if (hp <= 0) return;
  hp = engine::saturatingSub(hp, info);
  if (hp <= 0) Die();
}

// The mover and the animator are both optional; isDead is set even without them.
void Enemy::Die() {
  if (auto* mover = getComponent<engine::SplinePathMover>()) mover->stop();
  if (auto* anim = getComponent<engine::Animator>()) anim->setBool(AnimatorParams::IsDead, true);
  isDead = true;
}

void Enemy::reflect(engine::TypeBuilder<Enemy>& t) {
  t.field("maxHp", &Enemy::maxHp)
      .field("hp", &Enemy::hp)
      .field("isDead", &Enemy::isDead)
      .op("SetKinematic", &Enemy::SetKinematic)
      .op("Damage", &Enemy::Damage)
      .op("Die", &Enemy::Die);
}

SKY_COMPONENT(Enemy)
