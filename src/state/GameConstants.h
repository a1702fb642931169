#pragma once
// The one process-wide record of game state: the level being played, the
// chosen hero, the running level's counters and flags, and the names of the
// stored-setting keys and scenes. Never saved; it lasts until the process ends.

#include <string>

#include "state/FailCause.h"

namespace engine {
class AppConfig;
}

struct GameConstants {
  static inline int activeLevel = 1;
  static inline int rateUsCount = 0;
  static inline int hitCount = 0;
  static inline int activeCharacter = 1;
  static inline std::string unlockedLevels = "unlockedLevels";
  static inline std::string rateUs = "rateUs";
  static inline std::string car1 = "car1";
  static inline std::string car2 = "car2";
  static inline std::string car3 = "car3";
  static inline std::string currency = "currency";
  static inline std::string tutorial = "tutorial";
  static inline std::string privacy = "privacy";
  // The player's choices, in percent (PlayerSettings).
  static inline std::string musicVolume = "musicVolume";
  static inline std::string effectsVolume = "effectsVolume";
  static inline std::string lookSpeed = "lookSpeed";
  static inline std::string invertY = "invertY";
  static inline std::string packageName;
  static inline std::string rateUsLink;
  static inline bool isLevelComplete = false;
  static inline bool isLevelFail = false;
  static inline FailCause failCause = FailCause::None;  // the first loss of the running level
  static inline int enemyDeadCount = 0;
  static inline bool firstObjectiveCleared = false;
  static inline bool joystickCheck = false;
  static inline bool isAttacking = false;
  static inline bool isCarryingPatient = false;
  static inline bool isFlying = false;
  static inline bool enterCarCheck = false;
  static inline bool firstTimeCheck = false;

  // Fills `packageName` and joins `rateUsLink` from the application settings
  // "packageName" and "storeDetailsPrefix". Only the first call in a process counts.
  static void initialise(const engine::AppConfig& config);
  // Back to the initial values, as in a new process.
  static void reset();
  // The per-level part, reset when a level starts.
  static void resetLevelState();
  // Records why the running level is lost, unless a loss is recorded already: the first one
  // to end the level is the one the player is told of.
  static void noteFailure(FailCause why);
  // The level lost by `why` through the failure flag (GamePlayManager ends it next frame).
  static void failLevel(FailCause why);

  static constexpr const char* kDefaultPackageName = "com.skyguard.game";
  static constexpr const char* kDefaultStoreDetailsPrefix =
      "https://store.skyguard.example/apps/details";

 private:
  static inline bool initialised_ = false;
};

// Scene names.
namespace SceneNames {
inline constexpr const char* Loading = "Loading";
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* CharacterSelection = "CharacterSelection";
inline constexpr const char* VehicleSelection = "VehicleSelection";
inline constexpr const char* LevelSelection = "LevelSelection";
inline constexpr const char* GamePlay = "GamePlay";
inline constexpr const char* Selection = "Selection";
}  // namespace SceneNames
