/*
 * Keeps each level's quickest win as one integer setting, with 0 standing for no win yet.
 */
#include "state/BestTimes.h"

#include <cmath>

#include "gameplay/LevelTable.h"
#include "platform/core/Settings.h"

std::string BestTimes::key(int level) {
  return "bestTime" + std::to_string(level);
}

int BestTimes::of(const engine::Settings& settings, int level) {
  return settings.getInt(key(level), 0);
}

bool BestTimes::record(engine::Settings& settings, int level, int seconds) {
  const int best = of(settings, level);
  // With 40 stored, 40 and 45 are turned away and 39 replaces it; with 0 stored, the first
  // positive time is taken.
  if (seconds <= 0 || (best > 0 && best <= seconds)) return false;
  return settings.setInt(key(level), seconds);
}

std::vector<engine::SettingRange> BestTimes::ranges() {
  std::vector<engine::SettingRange> out;
  const int longest = static_cast<int>(std::ceil(LevelTable::kMaxSeconds));
  for (int level = 1; level <= LevelTable::kMaxLevels; ++level)
    out.push_back({key(level), 0, longest, 0});
  return out;
}
