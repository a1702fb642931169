#pragma once
// A garbage truck's collection: the trash can rides the hooks, the truck picks
// and drops, the screen fades and play resumes; the level table says which
// collection completes a level. An enemy struck costs `enemyHitPenalty` seconds
// of the level's time. It also walks a civilian back along his path.
// Registered names are the game's own and fixed.

#include "platform/core/TypeInfo.h"

class GamePlayManager;

class GarbageTruck : public engine::Component {
 public:
  engine::Ref<GamePlayManager> gpm;
  engine::Ref<engine::SceneObject> civilian;
  engine::Ref<engine::SceneObject> trashCan;
  engine::Ref<engine::SceneObject> hooks;
  engine::Ref<engine::SceneObject> garbage;
  engine::Ref<engine::SceneObject> nextDestination;
  // The collection's steps, each in seconds of scaled time after the one before.
  float dropAfter = 7.0f;      // the pick-up to the drop
  float fadeAfter = 7.0f;      // the drop to the fade
  float returnAfter = 1.3f;    // the fade to play resumed
  float completeAfter = 1.5f;  // play resumed to the level complete
  float enemyHitPenalty = 3.0f;
  // The civilian's walk back: he sets off, then is gone.
  float civilianGoAfter = 0.5f;
  float civilianGoneAfter = 4.5f;

  void onCollisionEnter(const engine::Collision& c) override;

  void pickUpGarbage();
  void dropGarbage();
  void startFade();
  void returnToGame();
  void Complete();
  void CivilianReturn();
  void CivilianReturn2();
  void CivilianReturn3();
  void Fail();

  static void reflect(engine::TypeBuilder<GarbageTruck>& t);

 private:
  void setTruckBool(const char* name, bool value);
};
