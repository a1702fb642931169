#pragma once
// The quickest win of each level in whole seconds, kept in the stored settings under
// "bestTime<level>" ("bestTime1" .. "bestTime100"). No key or 0: the level was never won.

#include <string>
#include <vector>

#include "platform/core/SettingRanges.h"

namespace engine {
class Settings;
}

class BestTimes {
 public:
  static std::string key(int level);
  static int of(const engine::Settings& settings, int level);
  static bool finished(const engine::Settings& settings, int level) {
    return of(settings, level) > 0;
  }
  // Stores `seconds` as the level's best time unless as quick a win is stored already; true
  // when it was stored (the caller saves the settings).
  static bool record(engine::Settings& settings, int level, int seconds);
  // Every level's key: 0 (never won) to the longest time a level may have.
  static std::vector<engine::SettingRange> ranges();
};
