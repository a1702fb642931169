#pragma once
// A mission vehicle rammed by the player's car. A "Vehicle" loses 33 of its
// health slider per ram and ends the game on the first ram that finds it at 1
// or below; an "Enemy" vehicle counts five rams on the shared hit count (23
// off its slider each) and starts the fade on the sixth. Unless it is a
// "Home" or "Heli", it points the direction arrows at itself when it starts.

#include "platform/core/TypeInfo.h"
#include "platform/ui/Slider.h"

class GamePlayManager;

class CarHealth : public engine::Component {
 public:
  engine::Ref<GamePlayManager> gpm;
  engine::Ref<engine::Slider> healthBar;
  bool oneTimeCheck = false;
  // Tuning: what a ram takes off a "Vehicle"'s and an "Enemy"'s slider, and the rams an
  // "Enemy" counts before the fade.
  float vehicleRamDamage = 33;
  float enemyRamDamage = 23;
  int enemyRams = 5;

  void start() override;
  void onCollisionEnter(const engine::Collision& c) override;

  void fade();

  static void reflect(engine::TypeBuilder<CarHealth>& t);
};
