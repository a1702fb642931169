#pragma once
// The hero's black-hole power. A press of the power button ("Fire2") seizes
// what lies at the centre of the view (a loose prop, a traffic car, a
// pedestrian or an enemy): it leaves physics and its own behaviour, is carried
// with the camera and drawn towards the black-hole marker while the hero's hand
// and gaze follow it. The next press gives it back to physics with a push away
// from the hero; a thrown car explodes 4 s later, a thrown enemy recovers 2 s
// later and takes `throwDamage` (34), each from its own throw. Registered names are the
// game's own and fixed.

#include <deque>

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
  // Tuning of a throw: the push an enemy and a walker get; seconds until a thrown enemy
  // recovers (and the health it then loses) and until a thrown car blows up; a car's mass while
  // it is held and once it is given back.
  float enemyPush = 6000;
  float walkerPush = 500;
  float enemyRecovery = 2;
  int throwDamage = 34;
  float carFuse = 4;
  float heldCarMass = 100;
  float carMass = 1500;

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
  // How far the seize reaches along the view: the orbit camera's aim-test range.
  static constexpr float kReachWithoutAim = 100;
  float reach() const;
  void show(const engine::Ref<engine::SceneObject>& o, bool visible);
  void push(engine::SceneObject& o, float strength);
  void recover(engine::SceneObject& enemy);
  // The object a restore falls due for: the oldest throw of its kind still waiting (tempObj when
  // none waits, as when the restore is called by name from outside); none while it is held
  // again, since its next throw brings its own restore.
  engine::SceneObject* dueForRestore(std::deque<engine::Ref<engine::SceneObject>>& waiting);

  // Thrown cars and enemies waiting for their restore, oldest first. Every throw schedules one
  // restore of its kind, and the restore takes the oldest, so throws that follow each other
  // within the restore delay each get back their own object.
  std::deque<engine::Ref<engine::SceneObject>> thrownCars_, thrownGunners_, thrownMelee_;
};
