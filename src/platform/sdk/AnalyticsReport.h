#pragma once
// What the analytics events of a data folder say: sessions, play time and the
// level funnel (starts, completions and failures per level), as text or as an
// HTML page with a bar chart. Reads the collector and the events still queued, leaving
// both files as they are.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/EventStore.h"

namespace engine::sdk {

struct LevelFunnel {
  int starts = 0;
  int completions = 0;
  int failures = 0;
};

struct AnalyticsReport {
  int sessions = 0;
  double playSeconds = 0;
  int sentEvents = 0;
  int queuedEvents = 0;
  std::map<int, LevelFunnel> levels;
  std::vector<std::string> damaged;  // files that could be read only in part, and why

  static AnalyticsReport build(const std::vector<AnalyticsEvent>& sent,
                               const std::vector<AnalyticsEvent>& queued);
  static AnalyticsReport fromDataDir(const std::filesystem::path& dataDir);
  std::string text() const;
  std::string html() const;
};

}  // namespace engine::sdk
