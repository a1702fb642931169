#pragma once
// The hero's black-hole power. A press of the power button ("Fire2") seizes
// what lies at the centre of the view (a loose prop, a traffic car, a
// pedestrian or an enemy): it leaves physics and its own behaviour, is carried
// with the camera and drawn towards the black-hole marker while the hero's hand
// and gaze follow it. The next press gives it back to physics with a push away
// from the hero; a thrown car explodes 4 s later, a thrown enemy recovers 2 s
// later and takes 34. Registered names are the game's own and fixed.

#include "platform/anim/Animator.h"
#include "platform/core/TypeInfo.h"

class GamePlayManager;

class PlayerPowers : public engine::Component {
 public:
  engine::Ref<GamePlayManager> gpm;
  float power = 500;    // push given to a thrown car
  float range = 5;      // radius of every throw push
  float dragSpeed = 5;  // units per second towards the marker
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SceneObject> DraggingItem;
  bool isDragging = false;
  engine::Ref<engine::SceneObject> tempObj;
  engine::Ref<engine::SceneObject> blackHole;

  void start() override;
  void update() override;
  void onAnimatorIK(int layer) override;

  // The object at the view centre, now held; none when nothing could be seized.
  engine::SceneObject* seize();
  void throwHeld();
  void restoreTraffic();
  void restoreEnemy();
  void restoreEnemy2();

  static void reflect(engine::TypeBuilder<PlayerPowers>& t);

 private:
  void show(const engine::Ref<engine::SceneObject>& o, bool visible);
  void push(engine::SceneObject& o, float strength);
  void recover(engine::SceneObject& enemy);
};
