/*
 * Keeps the hero's health and drives his melee combo through animator flags. Damage leads to die,
 * which schedules destroyEnemy to fail the level after a delay. For the combo, toggleAttack
 * records the control, update turns each press into one click, and return1 to return3 read the
 * click count to chain the next attack or end the combo.
 */
#include "hero/Player.h"

#include <algorithm>

#include "gameplay/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturating.h"
#include "platform/core/UpdateSchedule.h"
#include "state/GameConstants.h"
#include "state/Tags.h"

void Player::start() {
  anim = object().getComponentInChildren<engine::Animator>(true);
  // Characters far from the hero are animated and steered less often.
  if (auto* schedule = engine().subsystem<engine::UpdateSchedule>()) schedule->addFocus(object());
}

// Does nothing without an animator; die uses it for the death flag too.
void Player::setAttack(const char* name, bool value) {
  if (anim) anim->setBool(name, value);
}

void Player::swish() {
  if (swordSwosh) swordSwosh->play();
}

void Player::Damage(int damageAmount) {
  // Saturating subtraction keeps a huge damage value from wrapping the health round to a positive
  // number.
  currentHealth = engine::saturatingSub(currentHealth, damageAmount);
  if (healthBar) healthBar->setValue(healthBar->value - static_cast<float>(damageAmount));
  // Later hits still lower the health, but isDead keeps them from running die again and scheduling
  // a second failure.
  if (currentHealth <= 0 && !isDead) {
    die();
    isDead = true;
  }
}

void Player::die() {
  if (deathSound) deathSound->play();
  setAttack(AnimatorParams::IsDead, true);
  invoke("destroyEnemy", failAfterDeath);
}

void Player::destroyEnemy() {
  GameConstants::failLevel(FailCause::HeroDied);
}

void Player::onCollisionEnter(const engine::Collision& c) {
  if (c.otherTag() == Tags::Weapon) Damage(1);
}

void Player::onTriggerEnter(engine::SceneObject& other) {
  if (other.compareTag(Tags::Weapon)) Damage(1);
}

void Player::onBodyRecovered() {
  if (auto* levels = engine().world().findObjectOfType<LevelManager>(true))
    levels->returnToStart(object());
}

void Player::update() {
  const float now = static_cast<float>(engine().clock().time());
  // Runs on every idle frame as well, so a press after the delay starts again at the first attack.
  // It comes before the press is counted, or the reset would wipe a fresh click.
  if (now - lastClickedTime > maxComboDelay) {
    noOfClicks = 0;
    return3();
  }
  // attackCheck lets a held control count once; toggleAttack(false) arms it again.
  if (isAttacking && !attackCheck) {
    attackCheck = true;
    lastClickedTime = now;
    // Only the first click starts an attack here. Later ones just raise the count, which return1
    // and return2 read.
    if (noOfClicks++ == 0) {
      setAttack(AnimatorParams::Attack1, true);
      swish();
    }
    noOfClicks = std::clamp(noOfClicks, 0, 3);
  }
}

void Player::toggleAttack(bool val) {
  isAttacking = val;
  if (!val) attackCheck = false;
}

void Player::return1() {
  // Two clicks lead on to the second attack; one click ends the combo here. The next flag is set
  // before the current one is cleared, so an attack flag stays set throughout the change.
  if (noOfClicks == 2) {
    setAttack(AnimatorParams::Attack2, true);
    swish();
    setAttack(AnimatorParams::Attack1, false);
  } else {
    setAttack(AnimatorParams::Attack1, false);
    noOfClicks = 0;
  }
}

void Player::return2() {
  if (noOfClicks == 3) {
    setAttack(AnimatorParams::Attack3, true);
    swish();
    setAttack(AnimatorParams::Attack2, false);
  } else {
    setAttack(AnimatorParams::Attack2, false);
    noOfClicks = 0;
  }
}

// Ends the combo from any step, which is why update can use it for the timeout too.
void Player::return3() {
  setAttack(AnimatorParams::Attack1, false);
  setAttack(AnimatorParams::Attack2, false);
  setAttack(AnimatorParams::Attack3, false);
  noOfClicks = 0;
}

// Looks the animator up on each call, so it does not depend on start having filled anim.
void Player::changeAnimatorBool(const std::string& boolName, bool state) {
  if (auto* a = object().getComponentInChildren<engine::Animator>(true))
    a->setBool(boolName, state);
}

void Player::reflect(engine::TypeBuilder<Player>& t) {
  t.field("currentHealth", &Player::currentHealth)
      .field("isDead", &Player::isDead)
      .field("failAfterDeath", &Player::failAfterDeath)
      .field("deathSound", &Player::deathSound)
      .field("anim", &Player::anim)
      .field("healthBar", &Player::healthBar)
      .field("noOfClicks", &Player::noOfClicks)
      .field("maxComboDelay", &Player::maxComboDelay)
      .field("lastClickedTime", &Player::lastClickedTime)
      .field("isAttacking", &Player::isAttacking)
      .field("swordSwosh", &Player::swordSwosh)
      .field("attackCheck", &Player::attackCheck)
      .op("Damage", &Player::Damage)
      .op("die", &Player::die)
      .op("destroyEnemy", &Player::destroyEnemy)
      .op("toggleAttack", &Player::toggleAttack)
      .op("return1", &Player::return1)
      .op("return2", &Player::return2)
      .op("return3", &Player::return3)
      .op("changeAnimatorBool", &Player::changeAnimatorBool);
}

SKY_COMPONENT(Player)
