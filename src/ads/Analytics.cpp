#include "ads/Analytics.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

std::string Analytics::valueText(float value) {
  return fmt::format("{}", value);
}

void Analytics::record(std::string operation, std::string text) {
  engine::log().info("Analytics {}: {}", operation, text);
  calls_.push_back({std::move(operation), std::move(text)});
}

void Analytics::LogEvent(const std::string& eventCategory, const std::string& eventName,
                         float value) {
  record("LogEvent", eventCategory + ":" + eventName + ":" + valueText(value));
}

void Analytics::LogLevelStart(int levelNo) {
  record("LogLevelStart", "LevelStart:LevelNumber:" + std::to_string(levelNo));
}

void Analytics::LogLevelComplete(int levelNo) {
  record("LogLevelComplete", "LevelComplete:LevelNumber:" + std::to_string(levelNo));
}

void Analytics::LogLevelFail(int levelNo) {
  record("LogLevelFail", "LevelFail:LevelNumber:" + std::to_string(levelNo));
}

void Analytics::rewardGivenToUser(const std::string& scene, int value) {
  record("rewardGivenToUser", scene + ":" + std::to_string(value));
}
