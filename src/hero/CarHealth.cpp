/*
 * Handles rams by the player's car according to this object's own tag: a vehicle drains its slider
 * and then loses the level, while an enemy drains its slider and then fades the screen. Both
 * endings go through the manager and are held to one run per component by oneTimeCheck.
 */
#include "hero/CarHealth.h"

#include "cameras/LookAtMe.h"
#include "gameplay/GamePlayManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "state/GameConstants.h"
#include "state/Tags.h"

void CarHealth::start() {
  if (object().compareTag(Tags::Home) || object().compareTag(Tags::Heli)) return;
  LookAtMe::pointArrows(gpm.get(), object());
}

void CarHealth::onCollisionEnter(const engine::Collision& c) {
  engine::log().info("{} {}", c.otherTag(), object().tag());
  if (!c.other->compareTag(Tags::PlayerCar)) return;
  if (object().compareTag(Tags::Vehicle)) {
    // A slider at 100 goes 67, 34, 1 over three rams, and the fourth loses the level. With no
    // slider the first ram loses it.
    if (healthBar && healthBar->value > 1) {
      healthBar->setValue(healthBar->value - vehicleRamDamage);
    } else if (!oneTimeCheck) {
      if (gpm) gpm->loseLevel(FailCause::VehicleWrecked);
      oneTimeCheck = true;
    }
  }
  if (object().compareTag(Tags::Enemy)) {
    // The count is global, so rams on different enemies add up, while oneTimeCheck belongs to this
    // one.
    if (GameConstants::hitCount != enemyRams) {
      ++GameConstants::hitCount;
      if (healthBar) healthBar->setValue(healthBar->value - enemyRamDamage);
      if (gpm && gpm->shortScreamSound) gpm->shortScreamSound->play();
    } else if (!oneTimeCheck) {
      fade();
      oneTimeCheck = true;
    }
  }
}

void CarHealth::fade() {
  if (gpm && gpm->screenFader) gpm->screenFader->startFade();
}

void CarHealth::reflect(engine::TypeBuilder<CarHealth>& t) {
  t.field("gpm", &CarHealth::gpm)
      .field("healthBar", &CarHealth::healthBar)
      .field("oneTimeCheck", &CarHealth::oneTimeCheck)
      .field("vehicleRamDamage", &CarHealth::vehicleRamDamage)
      .field("enemyRamDamage", &CarHealth::enemyRamDamage)
      .field("enemyRams", &CarHealth::enemyRams)
      .op("fade", &CarHealth::fade);
}

SKY_COMPONENT(CarHealth)
