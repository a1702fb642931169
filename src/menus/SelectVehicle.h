#pragma once
// In the gameplay scene: shows the large car when GameConstants.activeCharacter
// is 1 and the small car otherwise, once, when the scene starts.

#include "platform/core/TypeInfo.h"

class SelectVehicle : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> largeCar;
  engine::Ref<engine::SceneObject> smallCar;

  void start() override;

  static void reflect(engine::TypeBuilder<SelectVehicle>& t);
};
