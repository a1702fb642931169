#pragma once
// Why a level was lost: each of the game's ways to lose records its own cause as it ends the
// level, and the failure panel names it (LevelEndTexts).

enum class FailCause {
  None,            // no loss recorded (or a way to lose that names no cause)
  TimeUp,          // the level's clock ran out
  HeroDied,        // the enemies' blows or fire used up the hero's health
  Drowned,         // the hero (or the car he drives) came down in the river
  CrateLost,       // the hanging crate's chain broke
  VehicleWrecked,  // the rammed mission vehicle's health was used up
  CarCrashed,      // the hero's car hit the road works
};
