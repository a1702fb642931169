/*
 * Switches the hero between walking, driving, flying and punching by changing the controller's
 * fields, its scene objects and the flags in GameConstants. A car change takes two calls: the
 * Check method starts the fade and schedules its partner on the controller, which makes the swap
 * after the delay. Take-off and punch likewise open a short state that a scheduled call closes.
 * Two per-frame methods turn stored state into movement and animation.
 */
#include "gameplay/HeroModes.h"

#include "gameplay/GamePlayManager.h"
#include "npc/StraightTraffic.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Show.h"
#include "platform/core/TypeInfo.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/CarController.h"
#include "platform/kits/SplinePathMover.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/Rigidbody.h"
#include "state/GameConstants.h"
#include "state/Tags.h"

using engine::Ref;
using engine::SceneObject;
using engine::show;

engine::Animator* HeroModes::animator() const {
  return gpm_.player ? gpm_.player->getComponentInChildren<engine::Animator>(true) : nullptr;
}

// Each entry pairs a name with the accessor that leads from the controller to its HeroModes, which
// is how a delayed "enterCar" on the controller arrives here.
void HeroModes::reflectOn(engine::TypeBuilder<GamePlayManager>& t) {
  const auto modes = &GamePlayManager::heroModes;
  t.op("enterCarCheck", modes, &HeroModes::enterCarCheck)
      .op("enterCar", modes, &HeroModes::enterCar)
      .op("exitCarCheck", modes, &HeroModes::exitCarCheck)
      .op("exitCar", modes, &HeroModes::exitCar)
      .op("toggleFlying", modes, &HeroModes::toggleFlying)
      .op("startFlying", modes, &HeroModes::startFlying)
      .op("toggleSprint", modes, &HeroModes::toggleSprint)
      .op("togglePunch", modes, &HeroModes::togglePunch)
      .op("resetPunch", modes, &HeroModes::resetPunch)
      .op("togglePatient", modes, &HeroModes::togglePatient)
      .op("toggleJoystick", modes, &HeroModes::toggleJoystick);
}

// isFlying carries the sprint choice here: toggleSprint sets it, while toggleFlying leaves it
// alone.
void HeroModes::applySpeedEffectRule() {
  if (!gpm_.player) return;
  if (auto* controller = gpm_.player->getComponent<engine::ThirdPersonController>())
    controller->setSpeedEffectAllowed(GameConstants::isFlying);
}

// At the default 0.1, a one-second take-off raises the hero by about 6 units at 60 frames a second
// and 3 at 30.
void HeroModes::liftDuringTakeOff() {
  if (gpm_.initialFlight && gpm_.player) {
    engine::Transform& t = gpm_.player->transform();
    t.setPosition(t.position() + engine::Vec3(0, gpm_.jumpFactor, 0));  // per frame, not per second
  }
}

void HeroModes::updateStickParameter() {
  if (engine::Animator* a = animator())
    a->setBool(AnimatorParams::IsPatient2, GameConstants::joystickCheck);
}

void HeroModes::enterCarCheck() {
  if (gpm_.screenFader) gpm_.screenFader->startFade();
  GameConstants::enterCarCheck = true;
  gpm_.invoke("enterCar", gpm_.enterCarDelay);
}

void HeroModes::enterCar() {
  SceneObject* car = gpm_.activeCar.get();
  if (!car) {
    // No car claimed the entry during the fade (the hero walked away): stay on foot.
    engine::log().info("enterCar: no car took the hero");
    return;
  }
  engine::log().write("enterCar");
  if (auto* upright = car->getComponent<StraightTraffic>()) upright->setEnabled(false);
  // The path mover must be off before the player gets control, or both would drive the car.
  if (auto* mover = car->getComponent<engine::SplinePathMover>()) {
    mover->pause();
    mover->stop();
    mover->setEnabled(false);
  }
  if (auto* controller = car->getComponent<engine::CarController>()) {
    controller->setEnabled(true);
    controller->setPlayerControl(true);
  }
  if (auto* body = car->getComponent<engine::Rigidbody>()) body->setKinematic(false);
  show(gpm_.mainCam, false);
  show(gpm_.player, false);
  show(gpm_.playerControls, false);
  // The hidden hero becomes the car's child so that he travels with it and is there when exitCar
  // lets him out.
  if (gpm_.player) {
    gpm_.player->transform().setParent(&car->transform(), true);
    gpm_.player->transform().setRotation(car->transform().rotation());
  }
  show(gpm_.carCam, true);
  show(gpm_.carControls, true);
  if (gpm_.carCam)
    if (auto* follow = gpm_.carCam->getComponent<engine::CarCamera>()) follow->setCar(car);
  show(gpm_.enterCarBtn, false);
  show(gpm_.exitCarBtn, true);
  car->setTag(Tags::Player);
}

void HeroModes::exitCarCheck() {
  if (gpm_.screenFader) gpm_.screenFader->startFade();
  gpm_.invoke("exitCar", gpm_.exitCarDelay);
}

void HeroModes::exitCar() {
  SceneObject* car = gpm_.activeCar.get();
  if (!car) return;
  if (auto* controller = car->getComponent<engine::CarController>())
    controller->setPlayerControl(false);
  car->setTag(Tags::Traffic);
  show(gpm_.mainCam, true);
  show(gpm_.player, true);
  show(gpm_.playerControls, true);
  if (gpm_.player) {
    // Keeping only w and y drops pitch and roll, so he stands upright. A car pitched 30 degrees
    // with no turn has w 0.966 and x 0.259; without x, normalizing turns 0.966 into 1, which is no
    // rotation.
    const engine::Quat r = car->transform().rotation();  // its heading only
    gpm_.player->transform().setRotation(glm::normalize(engine::Quat(r.w, 0, r.y, 0)));
    gpm_.player->transform().setParent(nullptr, true);
  }
  show(gpm_.carCam, false);
  show(gpm_.carControls, false);
  show(gpm_.exitCarBtn, false);
}

// reverseCheck picks the half that runs: false starts a take-off, true brings back the walking
// buttons.
void HeroModes::toggleFlying() {
  if (!gpm_.reverseCheck) {
    show(gpm_.sprintBtn, true);
    show(gpm_.punchBtn, false);
    gpm_.reverseCheck = true;
    gpm_.initialFlight = true;
    gpm_.invoke("startFlying", gpm_.takeOffDelay);
  } else {
    show(gpm_.sprintBtn, false);
    show(gpm_.punchBtn, true);
    gpm_.reverseCheck = false;
  }
}

void HeroModes::startFlying() {
  gpm_.initialFlight = false;
}

void HeroModes::toggleSprint(bool val) {
  GameConstants::isFlying = val;
  applySpeedEffectRule();
}

// Passing false only ends the animation; isAttacking stays set until resetPunch, so letting go
// early does not shorten the hit window.
void HeroModes::togglePunch(bool val) {
  if (engine::Animator* a = animator()) a->setBool(AnimatorParams::Punch, val);
  if (val) {
    GameConstants::isAttacking = true;
    gpm_.invoke("resetPunch", gpm_.punchWindow);
  }
}

// Calling togglePunch with false schedules nothing, so the reset does not repeat itself.
void HeroModes::resetPunch() {
  togglePunch(false);
  GameConstants::isAttacking = false;
}

void HeroModes::togglePatient(bool val) {
  if (engine::Animator* a = animator()) a->setBool(AnimatorParams::IsPatient, val);
}

void HeroModes::toggleJoystick(bool val) {
  GameConstants::joystickCheck = val;
}
