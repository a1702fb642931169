#pragma once
// A traffic car's street manners. Its sensor is a trigger on a child object
// (on the layer rays skip), so the car hears of what enters the sensor by that
// object's name, while a car whose body enters another's sensor hears only of
// the other's untagged sensor object. It stands while the hero (or the car the hero
// drives) is in its sensor and drives on 5 s after the hero has left; it stands
// behind a standing car and follows 3 s after that car has moved out of the
// sensor; it claims the car entry while the hero stands in the sensor with the
// enter-car button pressed; and it blows up when a thrown car's restore calls
// `explode`. Its operations are run by name ("resumeMove", "enterCar", "explode").

#include "platform/core/TypeInfo.h"

class GamePlayManager;

class Traffic : public engine::Component {
 public:
  engine::Ref<GamePlayManager> gpm;
  bool isStopped = false;
  engine::Ref<engine::SceneObject> otherObj;
  bool enterCheck = false;
  engine::Ref<engine::SceneObject> explosion;
  // Seconds of scaled time: the car drives on after the hero or the car ahead has left its
  // sensor; the hero asking to get in is seated after the fade.
  float heroLeftResumeAfter = 5.0f;
  float carLeftResumeAfter = 3.0f;
  float enterCarAfter = 1.0f;

  void onTriggerEnter(engine::SceneObject& other) override;
  void onTriggerStay(engine::SceneObject& other) override;
  void onTriggerExit(engine::SceneObject& other) override;

  void explode();
  void resumeMove();
  void enterCar();

  static void reflect(engine::TypeBuilder<Traffic>& t);

 private:
  void stopCar(engine::SceneObject& cause);
  void resumeCar();
  void setMotionsEnabled(bool enabled);
  static bool stoppedCar(const engine::SceneObject& o);
  static bool movingCar(const engine::SceneObject& o);
};
