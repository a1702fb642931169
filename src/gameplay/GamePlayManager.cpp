/*
 * Runs one level from start to result: start resets the shared state and sets up the buttons,
 * update polls pause keys, failure and kill targets, and LevelComplete or GameOver closes the
 * level. Whichever ending comes first sets adCheck, which shuts out the other and also ends
 * pausing through inPlay. The level number lives in GameConstants::activeLevel and moves on at the
 * moment of winning, so code that runs after a win has to allow for that. Leaving, restarting and
 * skipping all end in a scene request.
 */
#include "gameplay/GamePlayManager.h"

#include <algorithm>
#include <cmath>

#include "ads/AdCalls.h"
#include "ads/Analytics.h"
#include "ads/QorvAdHandler.h"
#include "gameplay/DialogScript.h"
#include "gameplay/LevelEndTexts.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelTable.h"
#include "gameplay/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Show.h"
#include "platform/input/Input.h"
#include "state/BestTimes.h"
#include "state/GameConstants.h"
#include "state/InputActions.h"
#include "state/PlayerSettings.h"
#include "state/Tags.h"

using engine::Ref;
using engine::SceneObject;
using engine::show;

namespace {

bool hasLevel(int level) {
  return LevelTable::current().find(level) != nullptr;
}

}  // namespace

// The music object outlives the level, so its volume is set again from the player's setting each
// time a level wakes. duckMusic later works from the volume set here.
void GamePlayManager::awake() {
  if (SceneObject* music = engine().world().findWithTag(Tags::Music))
    if (auto* source = music->getComponent<engine::AudioSource>())
      source->setVolume(kPlayMusicShare * PlayerSettings::musicVolume(engine().settings()));
}

void GamePlayManager::start() {
  // GameConstants is static and outlives this object, so its level state is reset before the first
  // update reads the failure flag and the kill count.
  GameConstants::resetLevelState();
  PlayerSettings::applyEffectsVolume(engine());
  // A level missing from the table leaves the Next button as the scene has it.
  if (const LevelInfo* info = LevelTable::current().find(GameConstants::activeLevel);
      info && !info->nextButton)
    show(nextBtn, false);
  auto& settings = engine().settings();
  // The stored value becomes 1 in setTutorial. From then on the three buttons start hidden, and
  // OrbitCam::aimTest brings lavitateBtn back when the view rests on a target.
  if (settings.getInt(GameConstants::tutorial, 0) == 1) {
    show(tutorialPanel, false);
    show(sprintBtn, false);
    show(lavitateBtn, false);
    show(enterCarBtn, false);
  } else {
    show(sprintBtn, true);
    show(lavitateBtn, true);
    show(enterCarBtn, true);
  }
  engine().app().setOrientation(engine::AppServices::Orientation::LandscapeLeft);
  currency = settings.getInt(GameConstants::currency, 0);
  // The time scale belongs to the engine's clock, not to the level, so a pause left over from
  // before must not freeze this one.
  engine().clock().setTimeScale(1);
  QorvAdHandler::hideMREC();
  Analytics::LogLevelStart(GameConstants::activeLevel);
  heroModes_.applySpeedEffectRule();  // the sprint choice carries over from the last level
}

void GamePlayManager::update() {
  takePauseKeys();
  heroModes_.liftDuringTakeOff();
  // Failure is tested before the kill targets and both share oneTimeCheck, so when the two fall in
  // the same frame the level is lost.
  if (GameConstants::isLevelFail && !oneTimeCheck) {
    GameOver();
    oneTimeCheck = true;
  }
  // The level's kill targets are equality tests, in their order (level 6 also
  // completes when the count jumps from 2 to 4).
  if (const LevelInfo* info = LevelTable::current().find(GameConstants::activeLevel))
    for (int kills : info->killTargets) {
      // Once a target has matched, oneTimeCheck also skips the remaining entries of the list.
      if (GameConstants::enemyDeadCount != kills || oneTimeCheck) continue;
      if (info->completeDelay > 0)
        invoke("LevelComplete", info->completeDelay);
      else
        LevelComplete();
      // Set at once even when the win is delayed; otherwise each frame with the same kill count
      // would schedule it again. A loss during the delay still stands, because GameOver sets
      // adCheck and the late LevelComplete then returns.
      oneTimeCheck = true;
    }
  heroModes_.updateStickParameter();
}

void GamePlayManager::LevelComplete() {
  if (adCheck) return;
  adCheck = true;
  // Has to come before nextLevel, which raises activeLevel: the time limit and the best time are
  // looked up under the level just won.
  showResults();
  show(levelCompletePanel, true);
  // restartGame reads this flag to know that activeLevel has already moved on.
  GameConstants::isLevelComplete = true;
  nextLevel();
  if (!hasLevel(GameConstants::activeLevel)) show(nextBtn, false);  // the last mission is won
  toggleRatePanel(true);
  engine::log().write("Level Complete");
  QorvAdHandler::showMREC();
  QorvAdHandler::showSuccessInterstitial();
  // Takes back the step made by nextLevel: after winning level 4, activeLevel is 5 and 4 is
  // logged.
  Analytics::LogLevelComplete(GameConstants::activeLevel - 1);
}

void GamePlayManager::GameOver() {
  if (adCheck) return;
  adCheck = true;
  // The cause is read here, so it must be noted before this call, as loseLevel does.
  if (failReason) failReason->setText(LevelEndTexts::failReason(GameConstants::failCause));
  show(levelFailPanel, true);
  QorvAdHandler::showMREC();
  QorvAdHandler::showFailureInterstitial();
  engine::log().write("Game Over");
  Analytics::LogLevelFail(GameConstants::activeLevel);
}

void GamePlayManager::showResults() {
  const int level = GameConstants::activeLevel;
  // Without a timer nothing counts as left, so the time taken comes out as the whole limit.
  const float left = time ? time->timeLeft : 0;
  // The time taken in whole seconds, rounded up: a win always takes at least one.
  const float limit = std::clamp(Timer::limitForLevel(level), 0.0f, LevelTable::kMaxSeconds);
  // With a limit of 120 and 37.4 s left, 82.6 rounds up to 83. Time left above the limit is cut to
  // the limit, giving 0, which max raises to 1.
  const int taken = std::max(1, static_cast<int>(std::ceil(limit - std::clamp(left, 0.0f, limit))));
  auto& settings = engine().settings();
  const bool newBest = BestTimes::record(settings, level, taken);
  // The settings are written out just when the record changed; the texts below then read the best
  // time with this win included.
  if (newBest) settings.save();
  engine::log().info("Level {} won in {} s ({} s left, {} kills); best {} s", level, taken, left,
                     GameConstants::enemyDeadCount, BestTimes::of(settings, level));
  if (completeStats)
    completeStats->setText(LevelEndTexts::completeStats(left, GameConstants::enemyDeadCount,
                                                        BestTimes::of(settings, level), newBest));
}

void GamePlayManager::loseLevel(FailCause why) {
  GameConstants::noteFailure(why);
  GameOver();
}

// The number passed in is not used.
void GamePlayManager::fadeIn(float) {
  if (screenFader) screenFader->startFade();
}

// Moves on to the next level and unlocks it if it is new. With 3 stored, finishing level 2 sets
// activeLevel to 3 and leaves the store alone, while finishing level 3 sets activeLevel to 4 and
// stores 4. Replaying an old level therefore never lowers the progress.
void GamePlayManager::nextLevel() {
  const int finished = GameConstants::activeLevel;
  auto& settings = engine().settings();
  const int stored = settings.getInt(GameConstants::unlockedLevels, 0);
  ++GameConstants::activeLevel;
  if (finished < stored) return;
  engine::log().info("temp: {}", GameConstants::activeLevel);
  settings.setInt(GameConstants::unlockedLevels, GameConstants::activeLevel);
  settings.save();
}

// Despite the name this goes straight into the level numbered activeLevel; the selection scene
// opens when the table has no such level.
void GamePlayManager::gotoLevelSelection() {
  loadPlayableLevel();
}

void GamePlayManager::loadPlayableLevel() {
  // Past the last mission there is nothing to play: the player chooses one again.
  engine().scenes().requestLoad(hasLevel(GameConstants::activeLevel) ? SceneNames::GamePlay
                                                                     : SceneNames::LevelSelection);
}

// The player's own pause, which brings up ads; pauseForAway stops the game in the same way without
// them.
void GamePlayManager::pauseGame() {
  engine().clock().setTimeScale(0);
  show(pausePanel, true);
  duckMusic(true);
  QorvAdHandler::showPauseInterstitial();
  QorvAdHandler::showMREC();
}

// The pause panel's active flag is itself the pause state, so whatever shows or hides that panel
// also changes what the keys do in takePauseKeys.
bool GamePlayManager::paused() const {
  return pausePanel && pausePanel->activeSelf();
}

bool GamePlayManager::inPlay() const {
  // Not after the end, nor while leaving the level.
  return !adCheck && !(loadingPanel && loadingPanel->activeSelf()) && !paused();
}

void GamePlayManager::onDestroy() {
  duckMusic(false);  // the music outlives the level: leaving while paused gives it back its level
}

// Coming back does not resume the game: it stays paused until the player closes the panel.
void GamePlayManager::onApplicationPause(bool away) {
  if (away && inPlay()) pauseForAway();
}

void GamePlayManager::pauseForAway() {
  engine::log().write("paused while away");
  engine().clock().setTimeScale(0);
  show(pausePanel, true);
  duckMusic(true);
}

// musicBeforeDuck_ holds the volume to go back to, and a negative value means the music is not
// lowered. A volume of 0.8 drops to 0.2 and returns to 0.8. The sign test makes repeated calls
// harmless: a second duck would otherwise save 0.2 as the level to restore.
void GamePlayManager::duckMusic(bool duck) {
  constexpr float kDucked = 0.25f;  // of the music's own level
  SceneObject* music = engine().world().findWithTag(Tags::Music);
  auto* source = music ? music->getComponent<engine::AudioSource>() : nullptr;
  if (!source) return;
  if (duck && musicBeforeDuck_ < 0) {
    musicBeforeDuck_ = source->volume;
    source->setVolume(musicBeforeDuck_ * kDucked);
  } else if (!duck && musicBeforeDuck_ >= 0) {
    source->setVolume(musicBeforeDuck_);
    musicBeforeDuck_ = -1;
  }
}

void GamePlayManager::takePauseKeys() {
  auto* input = engine().subsystem<engine::Input>();
  if (!input) return;
  if (input->controllerLost() && inPlay()) pauseForAway();
  const bool back = input->buttonDown(InputActions::Cancel);
  const bool pauseKey = input->buttonDown(InputActions::Pause);
  // The paused case comes first and the other is an else: resumeGame hides the panel, so with two
  // separate tests one press of Cancel would resume and pause again in the same frame. Both
  // buttons are consumed, whichever was pressed.
  if (paused() && (back || pauseKey)) {
    input->consumeButton(InputActions::Cancel);
    input->consumeButton(InputActions::Pause);
    // Also undoes pauseForAway, since both kinds of pause show the same panel.
    resumeGame();
  } else if (back && inPlay()) {
    input->consumeButton(InputActions::Cancel);
    pauseGame();
  }
}

void GamePlayManager::resumeGame() {
  engine().clock().setTimeScale(1);
  show(pausePanel, false);
  duckMusic(false);
  QorvAdHandler::hideMREC();
}

void GamePlayManager::leaveForMainMenu() {
  // Delays count scaled time, so the two calls below would never come due if the clock stayed
  // stopped from the pause menu.
  engine().clock().setTimeScale(1);
  // With this panel up inPlay is false, so neither Cancel nor switching away starts a new pause
  // during the wait.
  show(loadingPanel, true);
  invoke("showAd", menuAdDelay);
  invoke("changeScene", menuLoadDelay);
  QorvAdHandler::showMREC();
}

// Both exits take the same path, so the ad is scheduled whichever one is used.
void GamePlayManager::toMainMenu() {
  leaveForMainMenu();
}
void GamePlayManager::toMainMenuWithAd() {
  leaveForMainMenu();
}

void GamePlayManager::showAd() {
  QorvAdHandler::showPlayButtonInterstitial();
}

void GamePlayManager::changeScene() {
  engine().scenes().requestLoad(SceneNames::MainMenu);
  QorvAdHandler::hideMREC();
}

void GamePlayManager::restartGame() {
  engine().clock().setTimeScale(1);
  // A win has already raised activeLevel, so replaying means stepping back: after winning level 4
  // it goes from 5 to 4. After a loss it still names the level just played.
  if (GameConstants::isLevelComplete) --GameConstants::activeLevel;
  engine().scenes().requestLoad(engine().scenes().activeScene());
}

// Unlike restartGame this leaves activeLevel alone: after a loss the same level loads, after a win
// the next one.
void GamePlayManager::restartGameWithAd() {
  engine().clock().setTimeScale(1);
  loadPlayableLevel();
}

void GamePlayManager::ShowRewardedAd() {
  // The ad may finish after the level is gone, so the callbacks hold a Ref and test it instead of
  // capturing this.
  Ref<GamePlayManager> self(this);
  auto success = [self] {
    if (self) self->testReward();
  };
  auto failure = [self] {
    if (self) self->fail();
  };
  if (AdCalls* ads = AdCalls::instance.get())
    ads->ShowRewardedAd(success, failure);
  else
    failure();  // no ad manager in this process: no video can be shown
}

// The reward is skipping the level: it counts as finished, unlocking the next one, but no result
// or best time is recorded.
void GamePlayManager::testReward() {
  nextLevel();
  gotoLevelSelection();
  // Read after nextLevel has raised activeLevel, hence the minus one.
  const int skipped = GameConstants::activeLevel - 1;
  Analytics::LogEvent("RewardedVideo", "skipLevel", static_cast<float>(skipped));
  Analytics::rewardGivenToUser("GamePlay", skipped);
}

void GamePlayManager::fail() {
  if (rewardText) rewardText->setText("No Reward At the Moment or No Internet!");
}

void GamePlayManager::toggleRatePanel(bool val) {
  if (!val) {
    show(rateUsPanel, false);
    return;
  }
  // The counter spaces out the request: from 0, the first win raises it to 1 and the second shows
  // the panel and sets it back to 0. A player whose stored rateUs is 1 is not asked, though the
  // count still restarts.
  if (GameConstants::rateUsCount == 1) {
    if (engine().settings().getInt(GameConstants::rateUs, 0) != 1) show(rateUsPanel, true);
    GameConstants::rateUsCount = 0;
  } else {
    ++GameConstants::rateUsCount;
  }
}

void GamePlayManager::RateUs() {
  engine().app().openURL(GameConstants::rateUsLink);
  // Stored and saved so that toggleRatePanel does not ask again after later wins.
  engine().settings().setInt(GameConstants::rateUs, 1);
  engine().settings().save();
  toggleRatePanel(false);
}

void GamePlayManager::toggleConfirmPanel(bool val) {
  show(confirmPanel, val);
}

// Closing the panel also sets the clock running; opening it leaves the time scale as it is.
void GamePlayManager::toggleComplatePanel(bool val) {
  if (!val) {
    engine().clock().setTimeScale(1);
    show(levelCompletePanel, false);
  } else {
    show(levelCompletePanel, true);
  }
}

void GamePlayManager::setTutorial() {
  show(tutorialPanel, false);
  if (dialogScript) dialogScript->object().setActive(true);
  show(sprintBtn, false);
  show(lavitateBtn, false);
  show(enterCarBtn, false);
  // start reads this value, so later levels open without the tutorial panel.
  engine().settings().setInt(GameConstants::tutorial, 1);
  engine().settings().save();
}

// Names the highest whole minute passed, testing from 5 down to 0 and returning the first match.
// 3.5 minutes fails 5 and 4 and gives GreaterThanThree; exactly 3 gives GreaterThanTwo, because
// the test is strict. Zero gives an empty name, for which logGameTime sends no event.
std::string GamePlayManager::minutesPlayedName(float minutes) {
  const char* names[] = {"MinutesPlayed:GreaterThanFive",  "MinutesPlayed:GreaterThanFour",
                         "MinutesPlayed:GreaterThanThree", "MinutesPlayed:GreaterThanTwo",
                         "MinutesPlayed:GreaterThanOne",   "MinutesPlayed:GreaterThanZero"};
  for (int i = 0; i < 6; ++i)
    if (minutes > static_cast<float>(5 - i)) return names[i];
  return {};
}

void GamePlayManager::logGameTime() {
  const float minutes = static_cast<float>(engine().clock().time() / 60.0);
  engine::log().info("min: {}", minutes);
  if (std::string name = minutesPlayedName(minutes); !name.empty())
    Analytics::LogEvent("GamePlay", name, 1);
}

void GamePlayManager::onApplicationQuit() {
  logGameTime();
  Analytics::LogEvent("GameExitted", "GamePlay", 1);
}

// The names passed to invoke above, LevelComplete, showAd and changeScene, are registered here as
// ops; a rename has to change both places.
void GamePlayManager::reflect(engine::TypeBuilder<GamePlayManager>& t) {
  t.field("player", &GamePlayManager::player)
      .field("patinet", &GamePlayManager::patinet)
      .field("mainCam", &GamePlayManager::mainCam)
      .field("carCam", &GamePlayManager::carCam)
      .field("mainCanvas", &GamePlayManager::mainCanvas)
      .field("playerControls", &GamePlayManager::playerControls)
      .field("carControls", &GamePlayManager::carControls)
      .field("pausePanel", &GamePlayManager::pausePanel)
      .field("levelFailPanel", &GamePlayManager::levelFailPanel)
      .field("levelCompletePanel", &GamePlayManager::levelCompletePanel)
      .field("confirmPanel", &GamePlayManager::confirmPanel)
      .field("rateUsPanel", &GamePlayManager::rateUsPanel)
      .field("tutorialPanel", &GamePlayManager::tutorialPanel)
      .field("loadingPanel", &GamePlayManager::loadingPanel)
      .field("lm", &GamePlayManager::lm)
      .field("time", &GamePlayManager::time)
      .field("dialogScript", &GamePlayManager::dialogScript)
      .field("rewardText", &GamePlayManager::rewardText)
      .field("failReason", &GamePlayManager::failReason)
      .field("completeStats", &GamePlayManager::completeStats)
      .field("nextBtn", &GamePlayManager::nextBtn)
      .field("arrow", &GamePlayManager::arrow)
      .field("screenFader", &GamePlayManager::screenFader)
      .field("sprintBtn", &GamePlayManager::sprintBtn)
      .field("lavitateBtn", &GamePlayManager::lavitateBtn)
      .field("punchBtn", &GamePlayManager::punchBtn)
      .field("headRings", &GamePlayManager::headRings)
      .field("crashSound", &GamePlayManager::crashSound)
      .field("shortScreamSound", &GamePlayManager::shortScreamSound)
      .field("accidentSound", &GamePlayManager::accidentSound)
      .field("oneTimeCheck", &GamePlayManager::oneTimeCheck)
      .field("adCheck", &GamePlayManager::adCheck)
      .field("currency", &GamePlayManager::currency)
      .field("jumpFactor", &GamePlayManager::jumpFactor)
      .field("reverseCheck", &GamePlayManager::reverseCheck)
      .field("initialFlight", &GamePlayManager::initialFlight)
      .field("activeCar", &GamePlayManager::activeCar)
      .field("enterCarBtn", &GamePlayManager::enterCarBtn)
      .field("exitCarBtn", &GamePlayManager::exitCarBtn)
      .field("menuAdDelay", &GamePlayManager::menuAdDelay)
      .field("menuLoadDelay", &GamePlayManager::menuLoadDelay)
      .field("enterCarDelay", &GamePlayManager::enterCarDelay)
      .field("exitCarDelay", &GamePlayManager::exitCarDelay)
      .field("takeOffDelay", &GamePlayManager::takeOffDelay)
      .field("punchWindow", &GamePlayManager::punchWindow)
      .op("LevelComplete", &GamePlayManager::LevelComplete)
      .op("GameOver", &GamePlayManager::GameOver)
      .op("fadeIn", &GamePlayManager::fadeIn)
      .op("nextLevel", &GamePlayManager::nextLevel)
      .op("gotoLevelSelection", &GamePlayManager::gotoLevelSelection)
      .op("pauseGame", &GamePlayManager::pauseGame)
      .op("resumeGame", &GamePlayManager::resumeGame)
      .op("toMainMenu", &GamePlayManager::toMainMenu)
      .op("toMainMenuWithAd", &GamePlayManager::toMainMenuWithAd)
      .op("showAd", &GamePlayManager::showAd)
      .op("changeScene", &GamePlayManager::changeScene)
      .op("restartGame", &GamePlayManager::restartGame)
      .op("restartGameWithAd", &GamePlayManager::restartGameWithAd)
      .op("ShowRewardedAd", &GamePlayManager::ShowRewardedAd)
      .op("testReward", &GamePlayManager::testReward)
      .op("fail", &GamePlayManager::fail)
      .op("toggleRatePanel", &GamePlayManager::toggleRatePanel)
      .op("RateUs", &GamePlayManager::RateUs)
      .op("toggleConfirmPanel", &GamePlayManager::toggleConfirmPanel)
      .op("toggleComplatePanel", &GamePlayManager::toggleComplatePanel)
      .op("setTutorial", &GamePlayManager::setTutorial);
  // HeroModes adds its own entries to this type's builder, so its names must not clash with those
  // above.
  HeroModes::reflectOn(t);
}

SKY_COMPONENT(GamePlayManager)
