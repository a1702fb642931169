#pragma once
// The game's only path to the analytics service: it starts the service and
// turns the game's reporting into the service's design, progression and ad
// events. The last calls are kept (bounded) so the game's reporting can be
// checked; the service stores and sends the events themselves.

#include <string>
#include <vector>

class Analytics {
 public:
  struct Call {
    std::string kind;  // "design", "progression", "ad", "period"
    std::string text;  // design: the id sent ("LevelStart:LevelNumber:3");
                       // progression: "Start:LevelStart:LevelNumber:3"; ad: "GamePlay:4"
  };

  static void initialize(bool val);
  static void LogEvent(const std::string& eventCategory, const std::string& eventName, float value);
  static void LogLevelStart(int levelNo);
  static void LogLevelComplete(int levelNo);
  static void LogLevelFail(int levelNo);
  static void rewardGivenToUser(const std::string& scene, int value);
  static void rewardedVideoFailed(const std::string& scene, int value);
  static void GameOver();

  static constexpr size_t kKeptCalls = 256;
  static const std::vector<Call>& calls() { return calls_; }
  static void clearCalls() { calls_.clear(); }
  // A float as its shortest text: 3 gives "3", 2.5 gives "2.5".
  static std::string valueText(float value);

 private:
  static void record(std::string kind, std::string text);
  // status: 0 start, 1 complete, 2 fail
  static void logProgression(int status, const char* name, int levelNo);
  static inline std::vector<Call> calls_;
};
