#pragma once
// Shows the chosen level's content, places the hero on its start marker and
// runs its opening from the level table (content/config/levels.json): at once,
// a timed cut-scene, the accident sounds, or placement only. A tap or a key
// during a cut-scene or the accident skips it: the view is handed back at once,
// as it would have been at its end, and the opening's own fade, still due, does
// not come over the game.

#include <vector>

#include "platform/core/TypeInfo.h"

class GamePlayManager;

class LevelManager : public engine::Component {
 public:
  bool testMode = false;
  int level = 1;
  int character = 1;
  engine::Ref<GamePlayManager> gpm;
  std::vector<engine::Ref<engine::SceneObject>> levels;
  std::vector<engine::Ref<engine::SceneObject>> startingPoints;
  std::vector<engine::Ref<engine::SceneObject>> CutScenes;
  std::vector<engine::Ref<engine::SceneObject>> CutScenesCam;

  void awake() override;
  void start() override;
  void lateUpdate() override;
  void loadLevel();
  void resumeGame();
  void startFade();
  void test1();
  void test2();
  // Puts the hero back on the running level's start marker (after it was lost out of the
  // world), with a log line.
  void returnToStart(engine::SceneObject& hero);

  static void reflect(engine::TypeBuilder<LevelManager>& t);

 private:
  // Entry k of `list`, or none (with a content error naming the field) when it is missing.
  engine::SceneObject* entry(const std::vector<engine::Ref<engine::SceneObject>>& list,
                             const char* field, int k);
  void placeAt(engine::SceneObject* target, engine::SceneObject* marker);
  void showBriefing(bool visible);
  bool tutorialShowing() const;
  void playAccidentSound(int i);
  // Ends a playing cut-scene or accident now, as its timed end would.
  void skipOpening();
  // A cut-scene or the accident is on screen: from loadLevel until the view is handed back.
  bool openingPlays_ = false;
  bool fadeStarted_ = false;
};
