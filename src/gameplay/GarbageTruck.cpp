/*
 * Runs a garbage collection as a chain of delayed steps: each does its part, then has invoke call
 * the next by its registered name. With the default delays play resumes 15.3 seconds after
 * pickUpGarbage (7 + 7 + 1.3), and a win follows 1.5 seconds later. The civilian's walk is a
 * second, separate chain. Progress between collections is kept in
 * GameConstants::firstObjectiveCleared, not in the truck, so it outlasts one run of the chain.
 */
#include "gameplay/GarbageTruck.h"

#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelTable.h"
#include "gameplay/MissionBodies.h"
#include "gameplay/Timer.h"
#include "npc/MyWayPoint.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Show.h"
#include "state/GameConstants.h"
#include "state/Tags.h"

using engine::SceneObject;

using engine::show;

void GarbageTruck::setTruckBool(const char* name, bool value) {
  if (auto* animator = object().getComponentInChildren<engine::Animator>(true))
    animator->setBool(name, value);
}

// The penalty comes off at each collision with an enemy, so two at the default 3 cost 6 seconds.
void GarbageTruck::onCollisionEnter(const engine::Collision& c) {
  engine::log().write("test");
  if (c.other->compareTag(Tags::Enemy) && gpm && gpm->time) gpm->time->timeLeft -= enemyHitPenalty;
}

void GarbageTruck::pickUpGarbage() {
  if (trashCan && hooks) trashCan->transform().setParent(&hooks->transform(), true);
  setTruckBool(AnimatorParams::IsPick, true);
  invoke("dropGarbage", dropAfter);
}

void GarbageTruck::dropGarbage() {
  setTruckBool(AnimatorParams::IsDrop, true);
  invoke("startFade", fadeAfter);
}

void GarbageTruck::startFade() {
  if (gpm && gpm->screenFader) gpm->screenFader->startFade();
  invoke("returnToGame", returnAfter);
}

// The can goes back under the truck before it is hidden, so it no longer hangs from the hooks.
void GarbageTruck::returnToGame() {
  if (trashCan) trashCan->transform().setParent(&transform(), true);
  show(trashCan, false);
  show(garbage, false);
  if (gpm) {
    show(gpm->mainCam, true);
    show(gpm->mainCanvas, true);
    if (SceneObject* hero = gpm->player.get()) setBodyKinematic(*hero, false);
  }
  // A level missing from the table counts as 0, and then nothing completes here. With 1, this
  // return wins. With 2, the first return reveals the next destination and raises the flag; the
  // second finds it raised and wins.
  const LevelInfo* level = LevelTable::current().find(GameConstants::activeLevel);
  const int completing = level ? level->garbageCollections : 0;
  if (completing == 1) invoke("Complete", completeAfter);
  if (completing == 2) {
    if (GameConstants::firstObjectiveCleared) {
      invoke("Complete", completeAfter);
    } else {
      show(nextDestination, true);
      GameConstants::firstObjectiveCleared = true;
    }
  }
}

void GarbageTruck::Complete() {
  if (gpm) gpm->LevelComplete();
}

// Reverse is set here and go only in the next step, so the direction is in place before he is told
// to walk. He is hidden 5 seconds after this call (0.5 + 4.5).
void GarbageTruck::CivilianReturn() {
  if (!civilian) return;
  if (auto* animator = civilian->getComponentInChildren<engine::Animator>(true)) {
    animator->setBool(AnimatorParams::IsIdle, true);
    animator->setBool(AnimatorParams::IsWalking, true);
  }
  if (auto* walker = civilian->getComponent<MyWayPoint>()) walker->reverse = true;
  invoke("CivilianReturn2", civilianGoAfter);
}

void GarbageTruck::CivilianReturn2() {
  if (civilian)
    if (auto* walker = civilian->getComponent<MyWayPoint>()) walker->go = true;
  invoke("CivilianReturn3", civilianGoneAfter);
}

void GarbageTruck::CivilianReturn3() {
  show(civilian, false);
}

void GarbageTruck::Fail() {
  if (gpm) gpm->GameOver();
}

// The op strings are the names given to invoke above, so renaming one without the other breaks the
// chain at that step.
void GarbageTruck::reflect(engine::TypeBuilder<GarbageTruck>& t) {
  t.field("gpm", &GarbageTruck::gpm)
      .field("civilian", &GarbageTruck::civilian)
      .field("trashCan", &GarbageTruck::trashCan)
      .field("hooks", &GarbageTruck::hooks)
      .field("garbage", &GarbageTruck::garbage)
      .field("nextDestination", &GarbageTruck::nextDestination)
      .field("dropAfter", &GarbageTruck::dropAfter)
      .field("fadeAfter", &GarbageTruck::fadeAfter)
      .field("returnAfter", &GarbageTruck::returnAfter)
      .field("completeAfter", &GarbageTruck::completeAfter)
      .field("enemyHitPenalty", &GarbageTruck::enemyHitPenalty)
      .field("civilianGoAfter", &GarbageTruck::civilianGoAfter)
      .field("civilianGoneAfter", &GarbageTruck::civilianGoneAfter)
      .op("pickUpGarbage", &GarbageTruck::pickUpGarbage)
      .op("dropGarbage", &GarbageTruck::dropGarbage)
      .op("startFade", &GarbageTruck::startFade)
      .op("returnToGame", &GarbageTruck::returnToGame)
      .op("Complete", &GarbageTruck::Complete)
      .op("CivilianReturn", &GarbageTruck::CivilianReturn)
      .op("CivilianReturn2", &GarbageTruck::CivilianReturn2)
      .op("CivilianReturn3", &GarbageTruck::CivilianReturn3)
      .op("Fail", &GarbageTruck::Fail);
}

SKY_COMPONENT(GarbageTruck)
