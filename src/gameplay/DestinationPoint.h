#pragma once
// A mission place, its role chosen by its own tag: "Finish" completes the level,
// "Start" hands the injured civilian to the hero, "Water" drowns the hero and
// enemies, "basket"/"sno"/"fire" start a small scripted scene reached by the
// hero and "Enemy" ends one; every role but water, "Heli" and "Player" draws
// the direction arrows when first shown. With `needsPassenger` the roles the
// hero reaches take only a car that carries its passenger (Passenger).
// Registered names are the game's own.

#include "platform/core/TypeInfo.h"

class GamePlayManager;

class DestinationPoint : public engine::Component {
 public:
  engine::Ref<GamePlayManager> gpm;
  engine::Ref<engine::SceneObject> nextDestination;
  engine::Ref<engine::SceneObject> sceneToShow;
  engine::Ref<engine::SceneObject> patient;
  engine::Ref<engine::SceneObject> cam;
  bool updateCheck = false;
  bool oneTimeCheck = false;
  bool completeTimeCheck = false;
  engine::Ref<engine::SceneObject> explosion;
  bool needsPassenger = false;
  // Seconds of scaled time: a scene ended ("Enemy") fades and gives the view back; the finish
  // completes the level; a scene reached holds the hero through the fade before it shows.
  float sceneFadeAfter = 5.0f;
  float sceneResumeAfter = 6.2f;
  float completeAfter = 1.2f;
  float followUpAfter = 1.3f;

  void awake() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& c) override;
  void onTriggerEnter(engine::SceneObject& other) override;

  void Complete();
  void Fail();
  void startFade();
  void resumeGame();
  void returnToGame();
  // The follow-ups of the scripted scenes' start stations: the scene is shown
  // and the hero, held since it arrived, moves again.
  void showScene2();
  void showScene3();
  void showScene4();

  static void reflect(engine::TypeBuilder<DestinationPoint>& t);

 private:
  // `other` is the hero, or the car he drives, and carries whom this destination needs.
  bool reachedBy(const engine::SceneObject& other) const;
  void stationReached(engine::SceneObject& hero, const char* followUp);
  void showFollowUp();
  engine::Ref<engine::SceneObject> heldHero_;
};
