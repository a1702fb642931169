/*
 * Opens and closes the weapon's collider on request, reading death from the animator's flag
 * instead of keeping a copy.
 */
#include "npc/EnemyWeapon.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "state/Tags.h"

// An object without an Animator counts as alive.
bool EnemyWeapon::dead() const {
  auto* anim = getComponent<engine::Animator>();
  return anim && anim->getBool(AnimatorParams::IsDead);
}

void EnemyWeapon::start() {
  sheathe();
}

void EnemyWeapon::lateUpdate() {
  // Death can cut a swing short before its "sheathe" event arrives, so an open collider is closed
  // here.
  if (weapon && weapon->enabled() && dead()) sheathe();
}

void EnemyWeapon::strike() {
  if (weapon && !dead()) weapon->setEnabled(true);
}

void EnemyWeapon::sheathe() {
  if (weapon) weapon->setEnabled(false);
}

void EnemyWeapon::reflect(engine::TypeBuilder<EnemyWeapon>& t) {
  t.field("weapon", &EnemyWeapon::weapon)
      .op("strike", &EnemyWeapon::strike)
      .op("sheathe", &EnemyWeapon::sheathe);
}

SKY_COMPONENT(EnemyWeapon)
