/*
 * Turns the game's reports into entries of calls_ and events for the analytics service. Reports
 * are recorded before the service is asked for, so the list fills even when analyticsService()
 * gives null. The three level reports meet in logProgression, which adds a design event through
 * LogEvent.
 */
#include "ads/Analytics.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsService.h"

namespace sdk = engine::sdk;

std::string Analytics::valueText(float value) {
  return fmt::format("{}", value);
}

void Analytics::record(std::string kind, std::string text) {
  engine::log().info("Analytics {}: {}", kind, text);
  // At 256 entries the oldest goes before the new one is added, so the list never exceeds
  // kKeptCalls.
  if (calls_.size() >= kKeptCalls) calls_.erase(calls_.begin());
  calls_.push_back({std::move(kind), std::move(text)});
}

void Analytics::initialize(bool) {
  if (auto* s = sdk::analyticsService()) s->initialize();
}

void Analytics::LogEvent(const std::string& eventCategory, const std::string& eventName,
                         float value) {
  const std::string id = eventCategory + ":" + eventName + ":" + valueText(value);
  record("design", id);
  if (auto* s = sdk::analyticsService()) s->designEvent(id);
}

// One report leaves two entries: level 3 started gives "Start:LevelStart:LevelNumber:3" under
// progression, then "LevelStart:LevelNumber:3" under design.
void Analytics::logProgression(int status, const char* name, int levelNo) {
  // The cast is unchecked, so the 0, 1 and 2 passed below must stay in step with
  // sdk::ProgressionStatus.
  const auto st = static_cast<sdk::ProgressionStatus>(status);
  record("progression",
         fmt::format("{}:{}:LevelNumber:{}", sdk::progressionName(st), name, levelNo));
  if (auto* s = sdk::analyticsService()) s->progressionEvent(st, name, "LevelNumber", levelNo);
  LogEvent(name, "LevelNumber", static_cast<float>(levelNo));
}

void Analytics::LogLevelStart(int levelNo) {
  logProgression(0, "LevelStart", levelNo);
}

void Analytics::LogLevelComplete(int levelNo) {
  logProgression(1, "LevelComplete", levelNo);
}

void Analytics::LogLevelFail(int levelNo) {
  logProgression(2, "LevelFail", levelNo);
}

void Analytics::rewardGivenToUser(const std::string& scene, int value) {
  record("ad", scene + ":" + std::to_string(value));
  if (auto* s = sdk::analyticsService())
    s->adEvent(sdk::AdAction::RewardReceived, sdk::AdKind::RewardedVideo, scene,
               std::to_string(value));
}

void Analytics::rewardedVideoFailed(const std::string& scene, int value) {
  record("ad", scene + ":" + std::to_string(value));
  if (auto* s = sdk::analyticsService())
    s->adEvent(sdk::AdAction::FailedShow, sdk::AdKind::RewardedVideo, scene, std::to_string(value));
}

void Analytics::GameOver() {
  record("period", "end");
  if (auto* s = sdk::analyticsService()) s->endPlayPeriod();
}
