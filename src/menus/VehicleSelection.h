#pragma once
// Controller of the "VehicleSelection" scene: two cars on a turntable, the
// large "Luxury Saloon" (1) and the small "VederAdid Oziza" (2). Every frame it
// shows the car of `currentCar`; leaving for the level selection stores the
// number in GameConstants.activeCharacter (the field the hero screen uses too).

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Text.h"

class VehicleSelection : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> smallCar;
  engine::Ref<engine::SceneObject> largeCar;
  engine::Ref<engine::Text> carName;
  int currentCar = 1;

  void start() override;
  void update() override;

  void nextCar();
  void prevCar();
  void toLevelSelection();
  void toMainMenu();

  static void reflect(engine::TypeBuilder<VehicleSelection>& t);

 private:
};
