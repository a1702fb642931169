/*
 * Drives a gunner that chases the hero once alerted and readies its gun at close range. Contacts
 * go through Damage, which alerts it, shows the hurt for a moment and starts the death chain at
 * zero health: die, then destroyEnemy after removeAfter seconds, then sinking from update. While
 * it hunts, update settles the gun and the body's kinematic state from the distance just measured,
 * so changes made to either elsewhere last only until the next such pass.
 */
#include "npc/EnemyAI2.h"

#include "gameplay/GamePlayManager.h"
#include "npc/EnemyHelpers.h"
#include "npc/MuzzleFire.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturating.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "state/GameConstants.h"
#include "state/Tags.h"

void EnemyAI2::start() {
  enemy::pointFirstArrowAt(gpm.get(), object());
  if (auto* body = getComponent<engine::Rigidbody>()) body->setKinematic(true);
}

void EnemyAI2::setGunReady(bool ready) {
  if (muzzleFire) muzzleFire->shouldShow = ready;
}

void EnemyAI2::update() {
  // Repeated each frame after death, because the gun's own loop goes on running and fires whenever
  // shouldShow is set. Skipping the chase branch also leaves alone the kinematic state that
  // beginSinking sets.
  if (isDead) {
    setGunReady(false);
  } else if (player) {
    distance = glm::distance(transform().position(), player->transform().position());
    engine::SceneObject* chase = gpm ? gpm->player.get() : nullptr;
    if (playerDetected && chase) {
      // Two references to the hero are in play: distance and facing use player, the navigation
      // target comes from gpm. Both must be set for the chase to run.
      enemy::faceAndChase(transform(), *player, getComponent<engine::NavMeshAgent>(), *chase);
      // The limit is inclusive: at exactly 5 units the gunner is close, at 5.1 it lowers the gun
      // and its body turns physical again.
      const bool close = distance <= kCloseDistance;
      changeAnimatorBool(AnimatorParams::IsClose, close);
      setGunReady(close);
      if (auto* body = getComponent<engine::Rigidbody>()) body->setKinematic(close);
    }
    enemy::stopSensingOnceHunting(playerDetected, sense.get());
  }
  if (isSinking) enemy::sinkStep(transform(), kSinkRate, engine().clock().deltaTime());
}

void EnemyAI2::perceive() {
  playerDetected = true;
  changeAnimatorBool(AnimatorParams::PlayerDetected, true);
}

void EnemyAI2::onTriggerEnter(engine::SceneObject& other) {
  if (other.compareTag(Tags::Player)) perceive();
  // A punch contact counts only while the hero is attacking, so brushing against a resting fist
  // does no harm. No timer is used here, unlike in EnemyAI.
  if (other.compareTag(Tags::Punch) && GameConstants::isAttacking) {
    Damage(punchDamage);
    perceive();
  }
}

void EnemyAI2::onCollisionEnter(const engine::Collision& c) {
  if (!enemy::isThrownObject(c.otherTag())) return;
  Damage(struckDamage);
  perceive();
  changeAnimatorBool(AnimatorParams::IsHit, true);
  setGunReady(false);
  invoke("restoreHit", hitStagger);
}

void EnemyAI2::Damage(int damageAmount) {
  perceive();
  currentHealth = engine::saturatingSub(currentHealth, damageAmount);
  if (healthBar) healthBar->setValue(healthBar->value - static_cast<float>(damageAmount));
  changeAnimatorBool(AnimatorParams::IsAttacked, true);
  invoke("restoreAttack", hurtShows);
  // With 3 health, a strike of 34 leaves -31 and starts the death. die runs first and isDead is
  // set after it, so later hits still lower health and the bar but add nothing to enemyDeadCount.
  if (currentHealth <= 0 && !isDead) {
    die();
    isDead = true;
  }
}

void EnemyAI2::changeAnimatorBool(const std::string& boolName, bool state) {
  if (auto* a = getComponent<engine::Animator>()) a->setBool(boolName, state);
}

void EnemyAI2::die() {
  if (deathSound) deathSound->play();
  changeAnimatorBool(AnimatorParams::IsDead, true);
  GameConstants::enemyDeadCount += 1;
  invoke("destroyEnemy", removeAfter);
}

void EnemyAI2::restoreHit() {
  changeAnimatorBool(AnimatorParams::IsHit, false);
}

void EnemyAI2::restoreAttack() {
  changeAnimatorBool(AnimatorParams::IsAttacked, false);
}

void EnemyAI2::destroyEnemy() {
  isSinking = true;
  enemy::beginSinking(object());
}

void EnemyAI2::reflect(engine::TypeBuilder<EnemyAI2>& t) {
  // The names given to invoke (restoreHit, restoreAttack, destroyEnemy) are registered here as
  // operations; rename both together.
  t.field("gpm", &EnemyAI2::gpm)
      .field("currentHealth", &EnemyAI2::currentHealth)
      .field("player", &EnemyAI2::player)
      .field("muzzleFire", &EnemyAI2::muzzleFire)
      .field("distance", &EnemyAI2::distance)
      .field("playerDetected", &EnemyAI2::playerDetected)
      .field("isDead", &EnemyAI2::isDead)
      .field("deathSound", &EnemyAI2::deathSound)
      .field("healthBar", &EnemyAI2::healthBar)
      .field("isSinking", &EnemyAI2::isSinking)
      .field("sinkSpeed", &EnemyAI2::sinkSpeed)
      .field("punchDamage", &EnemyAI2::punchDamage)
      .field("struckDamage", &EnemyAI2::struckDamage)
      .field("hitStagger", &EnemyAI2::hitStagger)
      .field("hurtShows", &EnemyAI2::hurtShows)
      .field("removeAfter", &EnemyAI2::removeAfter)
      .field("sense", &EnemyAI2::sense)
      .op("Damage", &EnemyAI2::Damage)
      .op("changeAnimatorBool", &EnemyAI2::changeAnimatorBool)
      .op("die", &EnemyAI2::die)
      .op("restoreHit", &EnemyAI2::restoreHit)
      .op("restoreAttack", &EnemyAI2::restoreAttack)
      .op("destroyEnemy", &EnemyAI2::destroyEnemy);
}

SKY_COMPONENT(EnemyAI2)
