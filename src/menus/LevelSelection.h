#pragma once
// Controller of the "LevelSelection" scene: shows which of the ten levels are
// open (stored "unlockedLevels", default 1), refuses a locked level with a
// notice, and starts the chosen one: the level number goes into the game state,
// the loading overlay and the medium rectangle show, the play-button
// interstitial is asked for after 1.5 s and "GamePlay" loads after 3 s. It also
// leads back to the main menu and on to the hero and vehicle screens (the
// garage screen "Selection" uses it for those three exits). A "GamePlay" that cannot
// be loaded takes the loading overlay down and shows `loadFailedPanel` instead. The level's
// mark in `finishedMarks` shows on each level won before (its best time stored).

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeInfo.h"

class LevelSelection : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> loading;
  // A level chosen: the play-button ad, then the level, each this many seconds later.
  float adAfter = 1.5f;
  float gameplayAfter = 3.0f;
  engine::Ref<engine::SceneObject> levelLockedPanel;
  std::vector<engine::Ref<engine::SceneObject>> locks;
  std::vector<engine::Ref<engine::SceneObject>> finishedMarks;
  engine::Ref<engine::SceneObject> selectBtn;
  engine::Ref<engine::SceneObject> loadFailedPanel;

  void start() override;
  void update() override;

  void checkLevelsAreLocked();
  void markFinishedLevels();
  bool checkIfLocked(int leveltoCheck);
  void toggleLockPanel(bool val);
  void toggleLoadFailedPanel(bool val);
  void selectLevel(int num);
  void toGamePlay();
  void ad();
  void gameplay();
  void toCharacterSelection();
  void toVehicleSelection();
  void toMainMenu();

  static void reflect(engine::TypeBuilder<LevelSelection>& t);

 private:
  int unlocked() const;

  bool loadRequested_ = false;  // GamePlay was asked for; still here after it: it failed
};
