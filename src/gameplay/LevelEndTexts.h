#pragma once
// The words of the level's end panels: the failure panel's cause, and the completion panel's
// time left, kills and best time.

#include <string>

#include "state/FailCause.h"

struct LevelEndTexts {
  static std::string failReason(FailCause why);
  // `bestSeconds` is the level's best time after this win (0: none stored); `newBest` when this
  // win set it.
  static std::string completeStats(float timeLeft, int kills, int bestSeconds, bool newBest);
  // Whole seconds as the mission clock shows them: "1:05".
  static std::string clock(int seconds);
};
