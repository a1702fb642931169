#pragma once
// A garbage truck's collection: the trash can rides the hooks, the truck picks
// and drops, the screen fades and play resumes; the first collection completes
// level 1, the second one completes a level from 4 on. An enemy struck costs
// 3 s of the level's time. It also walks a civilian back along his path.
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
