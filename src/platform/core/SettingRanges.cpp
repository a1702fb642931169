/*
 * Keeps the range entries in one list, searched from the front by key. Settings consults it both
 * when parsing its file and in setInt, so entries must be added before a store loads.
 */
#include "platform/core/SettingRanges.h"

#include <fmt/format.h>

namespace engine {

SettingRanges& SettingRanges::instance() {
  // Built on the first call, so static initialisers can add entries in whatever order they run.
  static SettingRanges ranges;
  return ranges;
}

void SettingRanges::add(std::vector<SettingRange> ranges) {
  for (SettingRange& r : ranges) {
    std::erase_if(ranges_, [&](const SettingRange& old) { return old.key == r.key; });
    ranges_.push_back(std::move(r));
  }
}

// The pointer refers into ranges_, so a later add() can invalidate it.
const SettingRange* SettingRanges::find(std::string_view key) const {
  for (const SettingRange& r : ranges_)
    if (r.key == key) return &r;
  return nullptr;
}

std::string SettingRanges::problem(std::string_view key, int value) const {
  const SettingRange* r = find(key);
  if (!r || r->contains(value)) return {};
  return fmt::format("{} is outside {} to {}", value, r->min, r->max);
}

}  // namespace engine
