/*
 * Turns a failure cause and the end-of-level figures into the strings the player reads. The time
 * left is formatted by Timer and the best time by clock, so a change of format in one does not
 * reach the other.
 */
#include "gameplay/LevelEndTexts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "gameplay/Timer.h"

std::string LevelEndTexts::failReason(FailCause why) {
  switch (why) {
    case FailCause::TimeUp:
      return "Time is up!";
    case FailCause::HeroDied:
      return "You were defeated.";
    case FailCause::Drowned:
      return "You fell into the river.";
    case FailCause::CrateLost:
      return "The crate's chain broke.";
    case FailCause::VehicleWrecked:
      return "The vehicle was wrecked.";
    case FailCause::CarCrashed:
      return "The car crashed into the road works.";
    case FailCause::None:
      break;
  }
  return "The mission could not be completed.";
}

std::string LevelEndTexts::clock(int seconds) {
  // Negative input counts as 0. Minutes are not folded into hours: 65 gives "1:05" and 3600 gives
  // "60:00".
  seconds = std::max(seconds, 0);
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

std::string LevelEndTexts::completeStats(float timeLeft, int kills, int bestSeconds, bool newBest) {
  // Time left as the level's clock shows it.
  const float left = std::isnan(timeLeft) ? 0 : std::max(timeLeft, 0.0f);
  // 119.7 seconds passes 1 and 59, the cap cutting the 59.7 that fmod leaves.
  std::string out = fmt::format(
      "Time left {}   Kills {}",
      Timer::display(std::floor(left / 60), std::min(std::fmod(left, 60.0f), 59.0f)), kills);
  if (bestSeconds > 0)
    out += fmt::format("\n{} {}", newBest ? "New best time!" : "Best time", clock(bestSeconds));
  return out;
}
