/*
 * Lets the player step between two cars. The step methods only change currentCar; update() redraws
 * the matching car and its name every frame. The number comes from GameConstants::activeCharacter
 * and goes back into it on leaving for the level selection.
 */
#include "menus/VehicleSelection.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Show.h"
#include "state/GameConstants.h"

using engine::show;

void VehicleSelection::start() {
  currentCar = GameConstants::activeCharacter;
}

// A number other than 1 or 2 matches neither case and leaves the display as it was.
void VehicleSelection::update() {
  engine::log().info("currentCar: {}", currentCar);
  if (currentCar == 2) {
    show(largeCar, false);
    show(smallCar, true);
    if (carName) carName->setText("VederAdid Oziza");
  }
  if (currentCar == 1) {
    show(largeCar, true);
    show(smallCar, false);
    if (carName) carName->setText("Luxury Saloon");
  }
}

void VehicleSelection::nextCar() {
  // Wraps after the second car: 2 becomes 3 and goes back to 1.
  if (++currentCar >= 3) currentCar = 1;
}

void VehicleSelection::prevCar() {
  // Keeps the number from reaching 0.
  if (--currentCar == 0) currentCar = 1;
}

void VehicleSelection::toLevelSelection() {
  GameConstants::activeCharacter = currentCar;
  engine().scenes().requestLoad(SceneNames::LevelSelection);
}

void VehicleSelection::toMainMenu() {
  engine().scenes().requestLoad(SceneNames::MainMenu);
}

void VehicleSelection::reflect(engine::TypeBuilder<VehicleSelection>& t) {
  t.field("smallCar", &VehicleSelection::smallCar)
      .field("largeCar", &VehicleSelection::largeCar)
      .field("carName", &VehicleSelection::carName)
      .field("currentCar", &VehicleSelection::currentCar)
      .op("nextCar", &VehicleSelection::nextCar)
      .op("prevCar", &VehicleSelection::prevCar)
      .op("toLevelSelection", &VehicleSelection::toLevelSelection)
      .op("toMainMenu", &VehicleSelection::toMainMenu);
}

SKY_COMPONENT(VehicleSelection)
