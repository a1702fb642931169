/*
 * Turns physics contacts into mission progress: the object's own tag picks a branch, which shows
 * or hides scene objects, starts the screen fade and schedules later steps by name with invoke. A
 * station freezes the hero's body in stationReached, and showFollowUp frees it after the delay,
 * with heldHero_ carrying him between the two. Endings go to GamePlayManager; gpm may be unset, so
 * steps that read through it test it first.
 */
#include "gameplay/DestinationPoint.h"

#include "cameras/LookAtMe.h"
#include "gameplay/DialogScript.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/MissionBodies.h"
#include "gameplay/Passenger.h"
#include "npc/EnemyAI.h"
#include "npc/EnemyAI2.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Show.h"
#include "platform/kits/ConstantMotion.h"
#include "state/GameConstants.h"
#include "state/Tags.h"

using engine::SceneObject;

using engine::show;

void DestinationPoint::awake() {
  const SceneObject& self = object();
  if (self.compareTag(Tags::Water) || self.compareTag(Tags::Heli) || self.compareTag(Tags::Player))
    return;
  LookAtMe::pointArrows(gpm.get(), object());
}

void DestinationPoint::update() {
  // Moves 10 units a second while updateCheck is set. Scaling by the frame time keeps that speed
  // at any frame rate: a frame of 0.02 s moves it 0.2 units.
  if (updateCheck)
    transform().translate(transform().forward() * (10 * engine().clock().deltaTime()), true);
}

void DestinationPoint::onCollisionEnter(const engine::Collision& c) {
  engine::log().info("{} {}", c.otherTag(), object().tag());
  if (!object().compareTag(Tags::Water)) return;
  SceneObject& other = *c.other;
  // oneTimeCheck limits drowning to the hero's first touch; it is set even when gpm is missing.
  if (other.compareTag(Tags::Player) && !oneTimeCheck) {
    if (gpm) gpm->loseLevel(FailCause::Drowned);
    oneTimeCheck = true;
  }
  // Tag and component names cross here: Enemy is looked up as EnemyAI2 and Enemy2 as EnemyAI. An
  // object without the expected component takes no damage from the water.
  if (other.compareTag(Tags::Enemy))
    if (auto* gunner = other.getComponent<EnemyAI2>()) gunner->Damage(1000);
  if (other.compareTag(Tags::Enemy2))
    if (auto* melee = other.getComponent<EnemyAI>()) melee->Damage(1000);
}

bool DestinationPoint::reachedBy(const SceneObject& other) const {
  return other.compareTag(Tags::Player) && (!needsPassenger || Passenger::ridesIn(other));
}

void DestinationPoint::onTriggerEnter(SceneObject& other) {
  const SceneObject& self = object();
  engine::log().info("{} {}", other.tag(), self.tag());
  const bool player = reachedBy(other);
  // Both Enemy branches give the view back by timer: with the defaults the fade starts at 5.0 s
  // and resumeGame runs at 6.2 s, so the cameras change 1.2 s into the fade.
  if (self.compareTag(Tags::Enemy) && other.compareTag(Tags::Sno)) {
    show(explosion, true);
    show(sceneToShow, true);
    for (auto* motion : object().getComponentsInChildren<engine::ConstantMotion>(true))
      motion->setEnabled(false);
    show(patient, true);
    invoke("startFade", sceneFadeAfter);
    invoke("resumeGame", sceneResumeAfter);
  }
  if (self.compareTag(Tags::Enemy) && other.compareTag(Tags::Basket)) {
    if (auto* animator = other.getComponent<engine::Animator>())
      animator->setBool(AnimatorParams::Hit, true);
    invoke("startFade", sceneFadeAfter);
    invoke("resumeGame", sceneResumeAfter);
  }
  if (self.compareTag(Tags::PickUp) && player && gpm) {
    startFade();
    show(gpm->patinet, true);
    object().setActive(false);
    show(nextDestination, true);
    gpm->heroModes().togglePatient(true);
    if (gpm->dialogScript) gpm->dialogScript->object().setActive(true);
    if (LevelManager* lm = gpm->lm.get()) {
      // Levels count from 1 and CutScenes from 0, so level 5 hides CutScenes[4]. The range check
      // covers a level with no entry in the list.
      const int k = GameConstants::activeLevel - 1;
      if (k >= 0 && k < static_cast<int>(lm->CutScenes.size())) show(lm->CutScenes[k], false);
    }
    // OrbitCam::aimTest reads this flag: while it is set, a view that leaves the target no longer
    // hides the power button.
    GameConstants::isCarryingPatient = true;
  }
  if (self.compareTag(Tags::Finish) && player) {
    // Forces do not move a kinematic body, so the hero cannot drift off under the fade before
    // Complete runs.
    setBodyKinematic(other, true);
    startFade();
    invoke("Complete", completeAfter);
  }
  if (self.compareTag(Tags::Basket) && player) stationReached(other, "showScene2");
  if (self.compareTag(Tags::Sno) && player) {
    stationReached(other, "showScene3");
    object().setActive(false);
  }
  if (self.compareTag(Tags::FireStation) && player) {
    stationReached(other, "showScene4");
    object().setActive(false);
  }
}

void DestinationPoint::stationReached(SceneObject& hero, const char* followUp) {
  setBodyKinematic(hero, true);
  // The delayed call takes no argument, so the hero is kept here for showFollowUp to release.
  heldHero_ = hero.ref();
  startFade();
  invoke(followUp, followUpAfter);
}

void DestinationPoint::showFollowUp() {
  show(sceneToShow, true);
  if (SceneObject* hero = heldHero_.get()) setBodyKinematic(*hero, false);
}

void DestinationPoint::showScene2() {
  showFollowUp();
}
void DestinationPoint::showScene3() {
  showFollowUp();
}
void DestinationPoint::showScene4() {
  showFollowUp();
}

void DestinationPoint::Complete() {
  engine::log().write("DP Complete");
  // Each entry into the finish schedules another call, so a repeat has to stop here.
  if (completeTimeCheck) return;
  if (gpm) {
    show(gpm->mainCanvas, true);
    gpm->LevelComplete();
  }
  completeTimeCheck = true;
}

void DestinationPoint::Fail() {
  if (gpm) gpm->GameOver();
}

void DestinationPoint::startFade() {
  if (gpm && gpm->screenFader) gpm->screenFader->startFade();
}

void DestinationPoint::resumeGame() {
  show(cam, false);
  show(nextDestination, true);
  if (!gpm) return;
  show(gpm->mainCanvas, true);
  show(gpm->mainCam, true);
  // The briefing comes after the canvas: when its object first wakes, DialogScript::awake hides
  // mainCanvas, and the reverse order would leave the interface showing over the briefing.
  if (gpm->dialogScript) gpm->dialogScript->object().setActive(true);
}

void DestinationPoint::returnToGame() {
  show(sceneToShow, false);
}

void DestinationPoint::reflect(engine::TypeBuilder<DestinationPoint>& t) {
  t.field("gpm", &DestinationPoint::gpm)
      .field("nextDestination", &DestinationPoint::nextDestination)
      .field("sceneToShow", &DestinationPoint::sceneToShow)
      .field("patient", &DestinationPoint::patient)
      .field("cam", &DestinationPoint::cam)
      .field("updateCheck", &DestinationPoint::updateCheck)
      .field("oneTimeCheck", &DestinationPoint::oneTimeCheck)
      .field("completeTimeCheck", &DestinationPoint::completeTimeCheck)
      .field("explosion", &DestinationPoint::explosion)
      .field("needsPassenger", &DestinationPoint::needsPassenger)
      .field("sceneFadeAfter", &DestinationPoint::sceneFadeAfter)
      .field("sceneResumeAfter", &DestinationPoint::sceneResumeAfter)
      .field("completeAfter", &DestinationPoint::completeAfter)
      .field("followUpAfter", &DestinationPoint::followUpAfter)
      .op("Complete", &DestinationPoint::Complete)
      .op("Fail", &DestinationPoint::Fail)
      .op("startFade", &DestinationPoint::startFade)
      .op("resumeGame", &DestinationPoint::resumeGame)
      .op("returnToGame", &DestinationPoint::returnToGame)
      .op("showScene2", &DestinationPoint::showScene2)
      .op("showScene3", &DestinationPoint::showScene3)
      .op("showScene4", &DestinationPoint::showScene4);
}

SKY_COMPONENT(DestinationPoint)
