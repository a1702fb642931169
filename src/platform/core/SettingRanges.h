#pragma once
// The valid range of each stored setting that has one, one entry per key. A stored value
// outside its key's range is reset to the key's default when the file is read (with a
// warning; the other keys are kept), and a write outside it is refused. Keys without an
// entry take any stored integer. The engine and the game add their keys at start-up with
// SKY_SETTING_RANGES.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Macros.h"

namespace engine {

struct SettingRange {
  std::string key;
  int min = 0;
  int max = 0;
  int defaultValue = 0;  // what an out-of-range stored value becomes

  bool contains(int value) const { return value >= min && value <= max; }
};

class SettingRanges {
 public:
  static SettingRanges& instance();

  // A second entry for a key replaces the first.
  void add(std::vector<SettingRange> ranges);
  const SettingRange* find(std::string_view key) const;
  // Why `value` may not be stored under `key`; empty when it may.
  std::string problem(std::string_view key, int value) const;

 private:
  std::vector<SettingRange> ranges_;
};

}  // namespace engine

// Adds the given ranges at static initialisation: SKY_SETTING_RANGES({{"key", 0, 1, 0}, ...}).
#define SKY_SETTING_RANGES(...)                                      \
  namespace {                                                        \
  [[maybe_unused]] const bool SKY_CONCAT(kSettingRanges, __LINE__) = \
      (::engine::SettingRanges::instance().add(__VA_ARGS__), true);  \
  }
