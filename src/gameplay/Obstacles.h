#pragma once
// A hazard (tag "obstacle") the hero must not touch: a touch stops the hero
// (and the obstacle's animation when it has one), blinks the obstacle with a
// warning material every `blinkSeconds` and fails the level `failAfter` later.
// Tagged "End" it is the end zone: the hero stops and the level completes
// `completeAfter` later; with
// `needsPassenger` it takes only a car that carries its passenger (Passenger).
// Registered names are the game's own and fixed.

#include "platform/core/TypeInfo.h"
#include "platform/render/Material.h"

class GamePlayManager;

class Obstacles : public engine::Component {
 public:
  engine::Ref<GamePlayManager> gpm;
  engine::MaterialPtr materialToRender;
  engine::MaterialPtr objectMaterial;
  bool isAnimator = false;
  bool needsPassenger = false;
  // Seconds of scaled time.
  float blinkSeconds = 0.5f;
  float failAfter = 3.0f;
  float completeAfter = 3.0f;

  void start() override;
  void onTriggerEnter(engine::SceneObject& other) override;

  void changeMaterial();
  void changeMaterial2();
  void LevelFail();
  void Complete();

  static void reflect(engine::TypeBuilder<Obstacles>& t);

 private:
  void setMaterial(const engine::MaterialPtr& material);
};
