/*
 * Carries a melee enemy from noticing the hero to its removal. Triggers, collisions and fire
 * particles lead to Damage, which also alerts the enemy; once alerted and while alive, it turns to
 * the hero and chases him from update. Death is a chain of delayed steps: Damage calls die, die
 * schedules destroyEnemy, and that raises isSinking so that update lowers the body. isDead ends
 * the chase and keeps Damage from starting the chain twice.
 */
#include "npc/EnemyAI.h"

#include "gameplay/GamePlayManager.h"
#include "npc/EnemyHelpers.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturating.h"
#include "platform/nav/NavMeshAgent.h"
#include "state/GameConstants.h"
#include "state/Tags.h"

void EnemyAI::start() {
  enemy::pointFirstArrowAt(gpm.get(), object());
  anim = getComponent<engine::Animator>();
}

void EnemyAI::update() {
  engine::SceneObject* hero = gpm ? gpm->player.get() : nullptr;
  if (!isDead && hero) {
    distance = glm::distance(transform().position(), hero->transform().position());
    if (playerDetected) {
      enemy::faceAndChase(transform(), *hero, getComponent<engine::NavMeshAgent>(), *hero);
      changeAnimatorBool(AnimatorParams::IsClose, distance <= stopDistance);
    }
    enemy::stopSensingOnceHunting(playerDetected, sense.get());
  }
  // Kept outside the isDead test, because the sinking follows death.
  if (isSinking) enemy::sinkStep(transform(), sinkSpeed, engine().clock().deltaTime());
}

void EnemyAI::perceive() {
  playerDetected = true;
  changeAnimatorBool(AnimatorParams::PlayerDetected, true);
}

void EnemyAI::onTriggerEnter(engine::SceneObject& other) {
  if (other.compareTag(Tags::Player)) perceive();
  // After a punch that counts, further punch contacts are ignored until resetPunch clears
  // punchCheck, 0.1 s later by default, so one swing touching several times costs health once.
  if (other.compareTag(Tags::Punch) && !punchCheck) {
    Damage(punchDamage);
    perceive();
    invoke("resetPunch", punchInterval);
    punchCheck = true;
  }
}

void EnemyAI::onCollisionEnter(const engine::Collision& c) {
  if (!enemy::isThrownObject(c.otherTag())) return;
  Damage(struckDamage);
  perceive();
  changeAnimatorBool(AnimatorParams::IsHit, true);
  invoke("restoreHit", hitStagger);
}

void EnemyAI::onParticleCollision(engine::SceneObject& other) {
  if (other.compareTag(Tags::Fire)) Damage(fireDamage);
}

void EnemyAI::Damage(int damageAmount) {
  perceive();
  currentHealth = engine::saturatingSub(currentHealth, damageAmount);
  if (healthBar) healthBar->setValue(healthBar->value - static_cast<float>(damageAmount));
  // Health may go below zero: 3 less a punch of 20 gives -17 and calls die. A later burn of 2
  // gives -19, but isDead is set by then, so the death is not counted again.
  if (currentHealth <= 0 && !isDead) {
    die();
    isDead = true;
  }
}

void EnemyAI::changeAnimatorBool(const std::string& boolName, bool state) {
  // Callers may come before start has filled anim, so an empty reference falls back to a lookup.
  engine::Animator* a = anim ? anim.get() : getComponent<engine::Animator>();
  if (a) a->setBool(boolName, state);
}

void EnemyAI::die() {
  if (deathSound) deathSound->play();
  changeAnimatorBool(AnimatorParams::IsDead, true);
  GameConstants::enemyDeadCount += 1;
  invoke("destroyEnemy", removeAfter);
}

void EnemyAI::restoreHit() {
  changeAnimatorBool(AnimatorParams::IsHit, false);
}

void EnemyAI::resetPunch() {
  punchCheck = false;
}

// With the defaults this runs 3 s after death; beginSinking allows 3 s more, in which the body
// sinks about 2.5 x 3 = 7.5 units.
void EnemyAI::destroyEnemy() {
  isSinking = true;
  enemy::beginSinking(object());
}

void EnemyAI::reflect(engine::TypeBuilder<EnemyAI>& t) {
  t.field("gpm", &EnemyAI::gpm)
      .field("currentHealth", &EnemyAI::currentHealth)
      .field("distance", &EnemyAI::distance)
      .field("stopDistance", &EnemyAI::stopDistance)
      .field("playerDetected", &EnemyAI::playerDetected)
      .field("isDead", &EnemyAI::isDead)
      .field("deathSound", &EnemyAI::deathSound)
      .field("anim", &EnemyAI::anim)
      .field("healthBar", &EnemyAI::healthBar)
      .field("isSinking", &EnemyAI::isSinking)
      .field("sinkSpeed", &EnemyAI::sinkSpeed)
      .field("punchCheck", &EnemyAI::punchCheck)
      .field("punchDamage", &EnemyAI::punchDamage)
      .field("struckDamage", &EnemyAI::struckDamage)
      .field("fireDamage", &EnemyAI::fireDamage)
      .field("hitStagger", &EnemyAI::hitStagger)
      .field("punchInterval", &EnemyAI::punchInterval)
      .field("removeAfter", &EnemyAI::removeAfter)
      .field("sense", &EnemyAI::sense)
      .op("Damage", &EnemyAI::Damage)
      .op("changeAnimatorBool", &EnemyAI::changeAnimatorBool)
      .op("die", &EnemyAI::die)
      .op("restoreHit", &EnemyAI::restoreHit)
      .op("resetPunch", &EnemyAI::resetPunch)
      .op("destroyEnemy", &EnemyAI::destroyEnemy);
}

SKY_COMPONENT(EnemyAI)
