#pragma once
// Controller of the "GamePlay" scene: starts the level, watches for its end
// (failure flag and kill table) every frame, shows the completion panel (time
// left, kills, best time) or the failure panel (the loss's cause) once, pauses
// and resumes, restarts, advances and stores progress and best times, offers the
// rate prompt and the rewarded skip, and reports play time on quit.

#include <string>
#include <vector>

#include "gameplay/HeroModes.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Text.h"
#include "state/FailCause.h"
#include "state/MyScreenFader.h"

class LevelManager;
class Timer;
class DialogScript;

class GamePlayManager : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> player;
  engine::Ref<engine::SceneObject> patinet;
  engine::Ref<engine::SceneObject> mainCam;
  engine::Ref<engine::SceneObject> carCam;
  engine::Ref<engine::SceneObject> mainCanvas;
  engine::Ref<engine::SceneObject> playerControls;
  engine::Ref<engine::SceneObject> carControls;
  engine::Ref<engine::SceneObject> pausePanel;
  engine::Ref<engine::SceneObject> levelFailPanel;
  engine::Ref<engine::SceneObject> levelCompletePanel;
  engine::Ref<engine::SceneObject> confirmPanel;
  engine::Ref<engine::SceneObject> rateUsPanel;
  engine::Ref<engine::SceneObject> tutorialPanel;
  engine::Ref<engine::SceneObject> loadingPanel;
  engine::Ref<LevelManager> lm;
  engine::Ref<Timer> time;
  engine::Ref<DialogScript> dialogScript;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::Text> failReason;     // the failure panel's line naming the cause
  engine::Ref<engine::Text> completeStats;  // the completion panel's time left, kills, best time
  engine::Ref<engine::SceneObject> nextBtn;
  std::vector<engine::Ref<engine::SceneObject>> arrow;
  engine::Ref<MyScreenFader> screenFader;
  engine::Ref<engine::SceneObject> sprintBtn;
  engine::Ref<engine::SceneObject> lavitateBtn;
  engine::Ref<engine::SceneObject> punchBtn;
  engine::Ref<engine::SceneObject> headRings;
  engine::Ref<engine::AudioSource> crashSound;
  engine::Ref<engine::AudioSource> shortScreamSound;
  std::vector<engine::Ref<engine::AudioSource>> accidentSound;
  bool oneTimeCheck = false;
  bool adCheck = false;
  int currency = 1;
  float jumpFactor = 0.1f;
  bool reverseCheck = false;
  bool initialFlight = false;
  engine::Ref<engine::SceneObject> activeCar;
  engine::Ref<engine::SceneObject> enterCarBtn;
  engine::Ref<engine::SceneObject> exitCarBtn;
  // Delays in seconds of scaled time: leaving for the main menu shows the play-button ad, then
  // loads the menu; a car is entered or left when the fade has covered the view; a take-off holds
  // the initial flight; a punch hits only within its window.
  float menuAdDelay = 1.5f;
  float menuLoadDelay = 3.0f;
  float enterCarDelay = 2.0f;
  float exitCarDelay = 1.0f;
  float takeOffDelay = 1.0f;
  float punchWindow = 0.1f;

  void awake() override;
  void start() override;
  void update() override;
  void onApplicationQuit() override;
  void onDestroy() override;
  // Away from the game (focus lost, minimised, in the background): a level in play pauses,
  // and stays paused until the player resumes it.
  void onApplicationPause(bool paused) override;

  void LevelComplete();
  void GameOver();
  // The level lost by `why`, at once.
  void loseLevel(FailCause why);
  void fadeIn(float time);
  void nextLevel();
  void gotoLevelSelection();
  void pauseGame();
  void resumeGame();
  void toMainMenu();
  void toMainMenuWithAd();
  void showAd();
  void changeScene();
  void restartGame();
  void restartGameWithAd();
  void ShowRewardedAd();
  void testReward();
  void fail();
  void toggleRatePanel(bool val);
  void RateUs();
  void toggleConfirmPanel(bool val);
  void toggleComplatePanel(bool val);
  void setTutorial();
  void logGameTime();

  // The hero's modes (cars, flight, sprint effect, punch, carrying, the movement stick),
  // registered on this controller under their fixed names.
  HeroModes& heroModes() { return heroModes_; }

  // The name of the play-time event for `minutes` played; empty for none.
  static std::string minutesPlayedName(float minutes);

  static void reflect(engine::TypeBuilder<GamePlayManager>& t);

 private:
  // In a level the music plays at this share of the player's music volume (0.3 at the 0.5
  // a new player has).
  static constexpr float kPlayMusicShare = 0.6f;
  // The back key ("Cancel") and "Pause" that no button has used: the back key pauses a level
  // in play, and either resumes a paused one.
  void takePauseKeys();
  bool paused() const;
  bool inPlay() const;
  // The pause the player did not ask for (away, a controller unplugged): no click, no ad.
  void pauseForAway();
  // The music lower while paused, back to its level on resume.
  void duckMusic(bool duck);
  float musicBeforeDuck_ = -1;
  void leaveForMainMenu();
  // The win's time left and kills on the completion panel, and the level's best time stored.
  void showResults();
  // "GamePlay" for the active level, or the level selection when there is no such level.
  void loadPlayableLevel();

  HeroModes heroModes_{*this};
};
