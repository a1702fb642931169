/*
 * Turns the stored choice into one of two cars; 2, 3 and 4 all give the small one, and a missing
 * reference is skipped.
 */
#include "menus/SelectVehicle.h"

#include "platform/core/SceneObject.h"
#include "state/GameConstants.h"

void SelectVehicle::start() {
  const bool large = GameConstants::activeCharacter == 1;
  if (largeCar) largeCar->setActive(large);
  if (smallCar) smallCar->setActive(!large);
}

void SelectVehicle::reflect(engine::TypeBuilder<SelectVehicle>& t) {
  t.field("largeCar", &SelectVehicle::largeCar).field("smallCar", &SelectVehicle::smallCar);
}

SKY_COMPONENT(SelectVehicle)
