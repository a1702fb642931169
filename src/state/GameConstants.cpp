/*
 * Fills, resets and publishes the process-wide game state. During static initialisation the
 * fields' addresses go into the engine's Globals under their own names; at application start the
 * package name and rating link are read from the configuration. After that, resetLevelState clears
 * what belongs to one level, and a loss is recorded as a cause plus a flag.
 */
#include "state/GameConstants.h"

#include "platform/core/AppConfig.h"
#include "platform/core/AppServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Globals.h"

void GameConstants::initialise(const engine::AppConfig& config) {
  if (initialised_) return;
  initialised_ = true;
  packageName = config.get("packageName", kDefaultPackageName);
  // Uses the package name set just above, so these two lines keep their order.
  rateUsLink = config.get("storeDetailsPrefix", kDefaultStoreDetailsPrefix) + "?id=" + packageName;
}

void GameConstants::reset() {
  activeLevel = 1;
  rateUsCount = 0;
  activeCharacter = 1;
  packageName.clear();
  rateUsLink.clear();
  joystickCheck = false;
  isFlying = false;
  enterCarCheck = false;
  firstTimeCheck = false;
  // Lets the next initialise read the configuration again; until then the package name and link
  // stay empty.
  initialised_ = false;
  resetLevelState();
}

// The chosen level and hero, and flags such as isFlying and joystickCheck, are left as they are.
void GameConstants::resetLevelState() {
  isLevelComplete = false;
  isLevelFail = false;
  failCause = FailCause::None;
  hitCount = 0;
  isAttacking = false;
  isCarryingPatient = false;
  enemyDeadCount = 0;
  firstObjectiveCleared = false;
}

void GameConstants::noteFailure(FailCause why) {
  // If Drowned is noted and TimeUp follows, Drowned stays. This sets no failure flag; failLevel
  // does that.
  if (failCause == FailCause::None) failCause = why;
}

void GameConstants::failLevel(FailCause why) {
  noteFailure(why);
  isLevelFail = true;
}

namespace {

void registerGlobals() {
  auto& g = engine::Globals::instance();
  g.add("activeLevel", &GameConstants::activeLevel);
  g.add("rateUsCount", &GameConstants::rateUsCount);
  g.add("hitCount", &GameConstants::hitCount);
  g.add("activeCharacter", &GameConstants::activeCharacter);
  g.add("unlockedLevels", &GameConstants::unlockedLevels);
  g.add("rateUs", &GameConstants::rateUs);
  g.add("car1", &GameConstants::car1);
  g.add("car2", &GameConstants::car2);
  g.add("car3", &GameConstants::car3);
  g.add("currency", &GameConstants::currency);
  g.add("tutorial", &GameConstants::tutorial);
  g.add("privacy", &GameConstants::privacy);
  g.add("packageName", &GameConstants::packageName);
  g.add("rateUsLink", &GameConstants::rateUsLink);
  g.add("isLevelComplete", &GameConstants::isLevelComplete);
  g.add("isLevelFail", &GameConstants::isLevelFail);
  g.add("enemyDeadCount", &GameConstants::enemyDeadCount);
  g.add("firstObjectiveCleared", &GameConstants::firstObjectiveCleared);
  g.add("joystickCheck", &GameConstants::joystickCheck);
  g.add("isAttacking", &GameConstants::isAttacking);
  g.add("isCarryingPatient", &GameConstants::isCarryingPatient);
  g.add("isFlying", &GameConstants::isFlying);
  g.add("enterCarCheck", &GameConstants::enterCarCheck);
  g.add("firstTimeCheck", &GameConstants::firstTimeCheck);
}

// The comma expression runs the registration for its side effect and yields true, which gives a
// namespace-scope constant something to be initialised with.
[[maybe_unused]] const bool kGlobalsRegistered = (registerGlobals(), true);

void initialiseOnStart(engine::Engine& engine) {
  GameConstants::initialise(engine.config());
}

}  // namespace

SKY_ON_APP_START(initialiseOnStart)
