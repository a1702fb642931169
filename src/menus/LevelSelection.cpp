/*
 * Runs the level screen from the stored count of open levels. start() draws locks and finished
 * marks once; a chosen level passes checkIfLocked(), is recorded as the active level, and
 * toGamePlay() then schedules ad() and gameplay() by name. After gameplay() has asked for the
 * scene, update() watches for a load that was refused and swaps the loading overlay for the
 * failure panel.
 */
#include "menus/LevelSelection.h"

#include "ads/QorvAdHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Show.h"
#include "state/BestTimes.h"
#include "state/GameConstants.h"

using engine::show;

int LevelSelection::unlocked() const {
  return engine().settings().getInt(GameConstants::unlockedLevels, 1);
}

void LevelSelection::start() {
  checkLevelsAreLocked();
  markFinishedLevels();
  engine().clock().setTimeScale(1);
  show(selectBtn, false);
}

// Only hides locks and never shows one again. Entry i belongs to level i + 1: with 3 levels open,
// entries 0, 1 and 2 are hidden.
void LevelSelection::checkLevelsAreLocked() {
  for (size_t i = 0; i < locks.size(); ++i)
    if (static_cast<int>(i) < unlocked()) show(locks[i], false);
}

void LevelSelection::markFinishedLevels() {
  for (size_t i = 0; i < finishedMarks.size(); ++i)
    show(finishedMarks[i], BestTimes::finished(engine().settings(), static_cast<int>(i) + 1));
}

// More than a query: a refusal also opens the locked notice and hides the select button. With 3
// levels open, level 3 passes and level 4 is refused.
bool LevelSelection::checkIfLocked(int leveltoCheck) {
  const int n = unlocked();
  if (n < leveltoCheck) {
    show(levelLockedPanel, true);
    show(selectBtn, false);
  }
  return n >= leveltoCheck;
}

void LevelSelection::toggleLockPanel(bool val) {
  show(levelLockedPanel, val);
}

void LevelSelection::selectLevel(int num) {
  if (!checkIfLocked(num)) return;
  GameConstants::activeLevel = num;
  toGamePlay();
}

// Does not set the active level itself; selectLevel() does that first.
void LevelSelection::toGamePlay() {
  show(loading, true);
  // These strings are the names under which reflect() registers the operations, so a rename has to
  // be made in both places.
  invoke("ad", adAfter);
  invoke("gameplay", gameplayAfter);
  QorvAdHandler::showMREC();
}

void LevelSelection::ad() {
  QorvAdHandler::showPlayButtonInterstitial();
}

void LevelSelection::gameplay() {
  engine().scenes().requestLoad(SceneNames::GamePlay);
  // Lets update() tell a refused load from a frame in which nothing was asked for. The other exits
  // leave it false, so they do not bring up the failure panel.
  loadRequested_ = true;
  QorvAdHandler::hideMREC();
}

void LevelSelection::update() {
  // A load takes effect at the end of the frame that asked for it; this scene is gone then
  // unless it was refused (the loader has logged why).
  if (!loadRequested_ || engine().scenes().hasPendingLoad()) return;
  // Cleared first so that one refusal is logged and shown once, not on every later frame.
  loadRequested_ = false;
  engine::log().warning("Level {} could not be started: {}", GameConstants::activeLevel,
                        engine().scenes().lastError());
  show(loading, false);
  show(loadFailedPanel, true);
}

void LevelSelection::toggleLoadFailedPanel(bool val) {
  show(loadFailedPanel, val);
}

void LevelSelection::toCharacterSelection() {
  engine().scenes().requestLoad(SceneNames::CharacterSelection);
}

void LevelSelection::toVehicleSelection() {
  engine().scenes().requestLoad(SceneNames::VehicleSelection);
}

void LevelSelection::toMainMenu() {
  engine().scenes().requestLoad(SceneNames::MainMenu);
}

void LevelSelection::reflect(engine::TypeBuilder<LevelSelection>& t) {
  t.field("loading", &LevelSelection::loading)
      .field("adAfter", &LevelSelection::adAfter)
      .field("gameplayAfter", &LevelSelection::gameplayAfter)
      .field("levelLockedPanel", &LevelSelection::levelLockedPanel)
      .field("locks", &LevelSelection::locks)
      .field("finishedMarks", &LevelSelection::finishedMarks)
      .field("selectBtn", &LevelSelection::selectBtn)
      .field("loadFailedPanel", &LevelSelection::loadFailedPanel)
      .op("checkLevelsAreLocked", &LevelSelection::checkLevelsAreLocked)
      .op("markFinishedLevels", &LevelSelection::markFinishedLevels)
      .op("checkIfLocked", &LevelSelection::checkIfLocked)
      .op("toggleLockPanel", &LevelSelection::toggleLockPanel)
      .op("toggleLoadFailedPanel", &LevelSelection::toggleLoadFailedPanel)
      .op("selectLevel", &LevelSelection::selectLevel)
      .op("toGamePlay", &LevelSelection::toGamePlay)
      .op("ad", &LevelSelection::ad)
      .op("gameplay", &LevelSelection::gameplay)
      .op("toCharacterSelection", &LevelSelection::toCharacterSelection)
      .op("toVehicleSelection", &LevelSelection::toVehicleSelection)
      .op("toMainMenu", &LevelSelection::toMainMenu);
}

SKY_COMPONENT(LevelSelection)
