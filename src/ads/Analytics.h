#pragma once
// The game's path to analytics. For now every call is recorded in order (and
// logged) so the game's reporting can be checked; the analytics service fills
// in delivery behind these same operations.

#include <string>
#include <vector>

class Analytics {
 public:
  struct Call {
    std::string operation;  // "LogLevelStart", "LogEvent", ...
    std::string text;       // the event as it would be sent, e.g. "LevelStart:LevelNumber:3"
  };

  static void LogEvent(const std::string& eventCategory, const std::string& eventName, float value);
  static void LogLevelStart(int levelNo);
  static void LogLevelComplete(int levelNo);
  static void LogLevelFail(int levelNo);
  static void rewardGivenToUser(const std::string& scene, int value);

  static const std::vector<Call>& calls() { return calls_; }
  static void clearCalls() { calls_.clear(); }
  // A float as its shortest text: 3 gives "3", 2.5 gives "2.5".
  static std::string valueText(float value);

 private:
  static void record(std::string operation, std::string text);
  static inline std::vector<Call> calls_;
};
