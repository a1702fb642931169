/*
 * Checks how the level controller starts, wins, loses and leaves a level in the gameplay test
 * scene. The tests drive it by writing the shared GameConstants records, such as the kill count or
 * the fail flag, and running a frame, or by calling its methods and clicking the scene's buttons.
 * Results are read from the panels, the stored settings, the last scene requested and the recorded
 * ad requests and analytics events. GameConstants and the settings outlive a scene load, so a test
 * that calls play() several times builds on what the earlier levels left behind.
 */
#include <algorithm>
#include <fstream>

#include "ads/AdCalls.h"
#include "gameplay/GamePlayFixture.h"
#include "gameplay/LevelTableChange.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdService.h"
#include "platform/ui/Text.h"

using engine::Settings;

namespace {

struct KillCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  int level;
  std::vector<int> countsPerFrame;  // enemyDeadCount set before each frame
  double completesAfter;            // seconds after the last count; < 0: never
};

class KillTableTest : public GamePlayFixture, public ::testing::WithParamInterface<KillCase> {};

// The counts are written straight into the shared record, with one frame after each so that the
// controller sees every value. Level 6 going from 2 to 4 still completes, while level 1 going from
// 0 to 2 never does.
TEST_P(KillTableTest, CompletesOnExactCounts) {
  const KillCase& c = GetParam();
  play(c.level);
  for (int count : c.countsPerFrame) {
    GameConstants::enemyDeadCount = count;
    engine.step(1);
  }
  if (c.completesAfter < 0) {
    // Well past the 1.5 s delay of the completing cases, so a late completion would be caught.
    engine.advance(5);
    EXPECT_FALSE(shown("Panels/Complete"));
    EXPECT_EQ(GameConstants::activeLevel, c.level);
    return;
  }
  if (c.completesAfter > 0) {
    // For a delay of 1.5 s the panel is checked at 1.4 s and again at 1.55 s. A delay of 0 skips
    // this block and must show the panel in the very frame that saw the count.
    engine.advance(c.completesAfter - 0.1);
    EXPECT_FALSE(shown("Panels/Complete")) << "not before its delay";
    engine.advance(0.15);
  }
  EXPECT_TRUE(shown("Panels/Complete"));
  EXPECT_EQ(GameConstants::activeLevel, c.level + 1);
  EXPECT_TRUE(GameConstants::isLevelComplete);
}

INSTANTIATE_TEST_SUITE_P(Levels, KillTableTest,
                         ::testing::Values(KillCase{"level1_one_kill", 1, {1}, 1.5},
                                           KillCase{"level4_two_kills", 4, {1, 2}, 1.5},
                                           KillCase{"level6_three_kills", 6, {1, 2, 3}, 1.5},
                                           KillCase{"level6_jump_two_to_four", 6, {2, 4}, 1.5},
                                           KillCase{"level7_six_kills", 7, {6}, 1.5},
                                           KillCase{"level8_at_once", 8, {8}, 0},
                                           KillCase{"level1_jump_zero_to_two", 1, {2}, -1},
                                           KillCase{"level5_has_no_kill_row", 5, {1, 2, 3}, -1},
                                           KillCase{"level8_seven_is_not_enough", 8, {7}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamePlayFixture, LevelStartResetsStateAndReports) {
  // Leftovers of an earlier level, written before the load: the start must clear the first two and
  // leave the third alone.
  GameConstants::enemyDeadCount = 5;
  GameConstants::isLevelFail = true;
  GameConstants::joystickCheck = true;
  engine->settings().setInt("currency", 40);
  play(3);
  EXPECT_EQ(GameConstants::enemyDeadCount, 0);
  EXPECT_FALSE(GameConstants::isLevelFail);
  EXPECT_TRUE(GameConstants::joystickCheck) << "carries over";
  EXPECT_EQ(gpm->currency, 40);
  EXPECT_EQ(engine->clock().timeScale(), 1);
  EXPECT_EQ(QorvAdHandler::requests().front(), "hideMREC");
  EXPECT_EQ(analytics().front(), "LevelStart:LevelNumber:3");
  EXPECT_TRUE(
      engine.world().findPath("Hero")->getComponent<engine::Animator>()->getBool("isPatient2"));
}

TEST_F(GamePlayFixture, Level8HidesTheNextButton) {
  play(8);
  EXPECT_FALSE(shown("Panels/Complete/Next"));
  play(9);
  EXPECT_TRUE(shown("Panels/Complete/Next"));
}

TEST_F(GamePlayFixture, TheNextButtonIsTheLevelTables) {
  play(8);
  // The table is indexed from 0, so levels[7] is level 8 and levels[2] is level 3. Without the key
  // the button is shown; only an explicit false hides it.
  LevelTableChange table([](nlohmann::json& levels) {
    levels[7].erase("nextButton");
    levels[2]["nextButton"] = false;
  });
  play(8);
  EXPECT_TRUE(shown("Panels/Complete/Next"));
  play(3);
  EXPECT_FALSE(shown("Panels/Complete/Next"));
}

TEST_F(GamePlayFixture, TimerRunningOutDuringScheduledCompletionStillCompletes) {
  play(1);
  GameConstants::enemyDeadCount = 1;
  // This frame sees the kill and schedules the completion. From then on the fail flag no longer
  // ends the level, unlike a direct GameOver() call, which the next test covers.
  engine.step(1);
  GameConstants::isLevelFail = true;  // the timer gives up 0.5 s later
  engine.advance(2);
  EXPECT_TRUE(shown("Panels/Complete"));
  EXPECT_FALSE(shown("Panels/Fail"));
  EXPECT_FALSE(analyticsHas("LevelFail:LevelNumber:1"));
  EXPECT_TRUE(analyticsHas("LevelComplete:LevelNumber:1"));
}

TEST_F(GamePlayFixture, DirectGameOverBeforeScheduledCompletionWins) {
  play(2);
  GameConstants::enemyDeadCount = 1;
  engine.step(1);
  // Called inside the 1.5 s wait. The 2 s that follow pass the moment the completion was due,
  // which shows that it was dropped.
  gpm->GameOver();
  engine.advance(2);
  EXPECT_TRUE(shown("Panels/Fail"));
  EXPECT_FALSE(shown("Panels/Complete"));
  EXPECT_EQ(GameConstants::activeLevel, 2);
}

TEST_F(GamePlayFixture, FailureAfterCompletionShowsNothing) {
  play(8);
  GameConstants::enemyDeadCount = 8;
  engine.step(1);
  const auto requestsBefore = QorvAdHandler::requests().size();
  GameConstants::isLevelFail = true;
  engine.step(2);
  EXPECT_FALSE(shown("Panels/Fail"));
  // The win has already moved activeLevel on to 9, so a failure reported now would carry that
  // number.
  EXPECT_FALSE(analyticsHas("LevelFail:LevelNumber:9"));
  EXPECT_EQ(QorvAdHandler::requests().size(), requestsBefore);
}

TEST_F(GamePlayFixture, CompletionAndFailureOrderTheirAdsAndEvents) {
  play(8);
  // Cleared after play(), because the level's start sends a request of its own. Level 8 is used
  // since its win comes in the same frame as the count.
  QorvAdHandler::clearRequests();
  GameConstants::enemyDeadCount = 8;
  engine.step(1);
  EXPECT_EQ(QorvAdHandler::requests(),
            (std::vector<std::string>{"showMREC", "showSuccessInterstitial"}));
  // Names the level just won, although activeLevel is already 9 by now.
  EXPECT_EQ(analytics().back(), "LevelComplete:LevelNumber:8");
  EXPECT_GE(engine::log().find("Level Complete"), 0);

  play(4);
  QorvAdHandler::clearRequests();
  GameConstants::isLevelFail = true;
  engine.step(1);
  EXPECT_EQ(QorvAdHandler::requests(),
            (std::vector<std::string>{"showMREC", "showFailureInterstitial"}));
  EXPECT_EQ(analytics().back(), "LevelFail:LevelNumber:4");
}

struct UnlockCase {
  int level;
  int stored;  // -1: key missing
  int expected;
};

// The stored value becomes the larger of itself and the level after the one won: winning 3 with 3
// stored gives 4, winning 2 with 5 stored keeps 5, and a missing key ends at 2 after level 1.
TEST_F(GamePlayFixture, CompletionStoresTheHighestOpenLevel) {
  for (UnlockCase c :
       {UnlockCase{3, 3, 4}, UnlockCase{2, 5, 5}, UnlockCase{1, -1, 2}, UnlockCase{10, 10, 11}}) {
    if (c.stored < 0)
      engine->settings().deleteKey("unlockedLevels");
    else
      engine->settings().setInt("unlockedLevels", c.stored);
    // Leaves the settings with nothing unsaved, so that the dirty() check below tells whether the
    // completion saved its own change.
    engine->settings().save();
    play(c.level);
    gpm->LevelComplete();
    EXPECT_EQ(engine->settings().getInt("unlockedLevels", 0), c.expected) << "level " << c.level;
    EXPECT_FALSE(engine->settings().dirty()) << "stored with an explicit save";
  }
  EXPECT_EQ(analytics().back(), "LevelComplete:LevelNumber:10") << "reports the level just won";
}

TEST_F(GamePlayFixture, RestartsReplayOrAdvance) {
  play(3);
  gpm->LevelComplete();
  // The win moved activeLevel to 4; this restart takes it back to 3 to replay the level, while
  // restartGameWithAd() further down keeps the advance.
  gpm->restartGame();
  EXPECT_EQ(GameConstants::activeLevel, 3);
  EXPECT_EQ(engine->scenes().lastRequest(), "GamePlayTest") << "reloads the scene by its own name";
  engine.step(1);

  // The frame above carried out the reload, so the controller must be looked up in the new scene;
  // the old pointer belongs to the one that was replaced.
  gpm = engine.world().findPath("GameManager")->getComponent<GamePlayManager>();
  gpm->LevelComplete();
  gpm->restartGameWithAd();
  EXPECT_EQ(GameConstants::activeLevel, 4);
  EXPECT_EQ(engine->scenes().lastRequest(), "GamePlay");

  play(5);
  gpm->GameOver();
  gpm->restartGame();
  // Nothing was advanced by the failure, so nothing may be taken back: stepping down regardless
  // would give 4.
  EXPECT_EQ(GameConstants::activeLevel, 5) << "after a failure the same level";
}

TEST_F(GamePlayFixture, RewardedSkipAdvancesAndReportsTheSkippedLevel) {
  auto* network = engine->subsystem<engine::sdk::AdService>();
  network->config().consentRequired = false;
  engine::SceneObject& ads = engine.world().create("Ads");
  // Made before play() and destroyed by the test itself at the end, so this object has to outlive
  // the scene load in between.
  ads.addComponent<AdCalls>();
  engine.advance(1);  // the networks are up and the rewarded video has loaded
  engine->settings().setInt("unlockedLevels", 4);
  play(4);
  gpm->GameOver();
  engine.step(1);
  // An interstitial still on screen is closed first, so that the ad seen after the click is the
  // rewarded video.
  if (network->onScreen()) network->press("close");  // the failure interstitial first
  engine.world().findPath("Panels/Fail/Skip")->getComponent<engine::Button>()->click();
  engine.step(1);
  ASSERT_TRUE(network->onScreen().has_value()) << "the video plays";
  EXPECT_EQ(network->onScreen()->format, engine::sdk::AdFormat::Rewarded);
  EXPECT_EQ(GameConstants::activeLevel, 4) << "no reward before the video ends";
  engine.advance(network->config().videoSeconds + 0.1);
  EXPECT_EQ(GameConstants::activeLevel, 5);
  EXPECT_EQ(engine->settings().getInt("unlockedLevels", 0), 5);
  EXPECT_EQ(engine->scenes().lastRequest(), "GamePlay");
  const auto events = analytics();
  // The event names level 4, the one skipped, though activeLevel is 5 by now. Both iterators are
  // checked against the end before the following event is read.
  const auto skip = std::find(events.begin(), events.end(), "RewardedVideo:skipLevel:4");
  ASSERT_NE(skip, events.end());
  ASSERT_NE(skip + 1, events.end());
  EXPECT_EQ(skip[1], "GamePlay:4") << "the reward's ad event right after";
  EXPECT_EQ(network->press("close"), "");
  engine.world().destroy(ads);
  engine.step(1);
}

// No AdCalls object is created here, so there is no video to offer: the level stays and the
// panel's text tells the player.
TEST_F(GamePlayFixture, RewardedSkipWithoutAVideoLeavesTheLevel) {
  play(4);
  gpm->GameOver();
  gpm->ShowRewardedAd();
  EXPECT_EQ(GameConstants::activeLevel, 4);
  EXPECT_EQ(engine.world().findPath("Panels/Fail/RewardText")->getComponent<engine::Text>()->text,
            "No Reward At the Moment or No Internet!");
}

// The completion count carries over from one level to the next: the first win shows no prompt, the
// second shows it and sets the count back to 0.
TEST_F(GamePlayFixture, RatePromptOnEverySecondCompletionUnlessRated) {
  play(1);
  gpm->LevelComplete();
  EXPECT_FALSE(shown("Panels/Rate"));
  play(2);
  gpm->LevelComplete();
  EXPECT_TRUE(shown("Panels/Rate"));
  EXPECT_EQ(GameConstants::rateUsCount, 0);
  engine.world().findPath("Panels/Rate/RateNow")->getComponent<engine::Button>()->click();
  EXPECT_FALSE(shown("Panels/Rate"));
  EXPECT_EQ(engine->settings().getInt("rateUs", 0), 1);
  ASSERT_FALSE(engine->app().openedUrls().empty());
  EXPECT_EQ(engine->app().openedUrls().back(), GameConstants::rateUsLink);
  // Two more wins, enough to bring the prompt up again if the stored rating did not hold it back.
  for (int level : {3, 4}) {
    play(level);
    gpm->LevelComplete();
  }
  EXPECT_FALSE(shown("Panels/Rate")) << "never again once rated";
}

TEST_F(GamePlayFixture, FirstRunShowsTutorialThenStartsTheBriefing) {
  // The fixture leaves the "tutorial" setting unset, which makes this a first run.
  play(3);
  EXPECT_TRUE(shown("Panels/Tutorial"));
  EXPECT_TRUE(shown("Canvas/PlayerControls/Sprint"));
  EXPECT_TRUE(shown("Canvas/PlayerControls/Power"));
  EXPECT_TRUE(shown("Canvas/PlayerControls/EnterCar"));
  engine.world().findPath("Panels/Tutorial/GotIt")->getComponent<engine::Button>()->click();
  EXPECT_FALSE(shown("Panels/Tutorial"));
  EXPECT_TRUE(shown("Dialog"));
  EXPECT_FALSE(shown("Canvas/PlayerControls/Sprint"));
  EXPECT_EQ(engine->settings().getInt("tutorial", 0), 1);

  play(3);  // seen once: the tutorial and the three buttons stay hidden
  EXPECT_FALSE(shown("Panels/Tutorial"));
  EXPECT_FALSE(shown("Canvas/PlayerControls/Power"));
}

TEST_F(GamePlayFixture, PauseFreezesGameTimeAndLeavingForTheMenuRunsItsChain) {
  play(1);
  engine.world()
      .findPath("Dialog/Close")
      ->getComponent<engine::Button>()
      ->click();  // the interface returns
  engine.world().findPath("Canvas/PauseButton")->getComponent<engine::Button>()->click();
  EXPECT_EQ(engine->clock().timeScale(), 0);
  EXPECT_TRUE(shown("Panels/Pause"));
  QorvAdHandler::clearRequests();
  engine.world().findPath("Panels/Pause/MainMenu")->getComponent<engine::Button>()->click();
  EXPECT_EQ(engine->clock().timeScale(), 1);
  EXPECT_TRUE(shown("Panels/Loading"));
  // The interstitial is due within 1.55 s of the click and the menu within 3.05 s, with the banner
  // requested ahead of both.
  engine.advance(1.55);
  EXPECT_EQ(QorvAdHandler::requests(),
            (std::vector<std::string>{"showMREC", "showPlayButtonInterstitial"}));
  engine.advance(1.5);
  EXPECT_EQ(engine->scenes().lastRequest(), "MainMenu");
  EXPECT_EQ(QorvAdHandler::requests().back(), "hideMREC");
}

// Both delays count from the call, not one after the other. The ad is absent at 0.45 s and
// requested by 0.55 s, and the menu is requested by 1.05 s, where delays in sequence would need
// 1.5 s.
TEST_F(GamePlayFixture, LeavingForTheMenuWaitsTheControllersDelayFields) {
  play(1);
  ASSERT_EQ(gpm->type().field("menuAdDelay")->set(*gpm, engine::Json(0.5), nullptr), "");
  ASSERT_EQ(gpm->type().field("menuLoadDelay")->set(*gpm, engine::Json(1), nullptr), "");
  QorvAdHandler::clearRequests();
  gpm->toMainMenu();
  engine.advance(0.45);
  EXPECT_EQ(QorvAdHandler::requests(), (std::vector<std::string>{"showMREC"}));
  engine.advance(0.1);
  EXPECT_EQ(QorvAdHandler::requests().back(), "showPlayButtonInterstitial");
  EXPECT_NE(engine->scenes().lastRequest(), "MainMenu");
  engine.advance(0.5);
  EXPECT_EQ(engine->scenes().lastRequest(), "MainMenu");
}

TEST_F(GamePlayFixture, CompletionPanelCloseRestoresTime) {
  play(1);
  gpm->LevelComplete();
  // Stops time by hand, so that the 1 read below can only come from closing the panel.
  engine->clock().setTimeScale(0);
  gpm->toggleComplatePanel(false);
  EXPECT_EQ(engine->clock().timeScale(), 1);
  EXPECT_FALSE(shown("Panels/Complete"));
}

// 100 s before the level and 50 s in it make 2.5 minutes, hence GreaterThanTwo. The level alone
// would stay under one minute, and counting the paused 120 s would give 4.5 minutes.
TEST_F(GamePlayFixture, QuitReportsPlayTimeFromApplicationStart) {
  engine.advance(100);  // before the level: still counts
  play(1);
  engine.advance(50);
  engine->clock().setTimeScale(0);
  engine.advance(120);  // paused time does not count
  engine->clock().setTimeScale(1);
  // Drops the level's start events, so that the list compared below holds only what quitting
  // sends.
  Analytics::clearCalls();
  engine->app().quit();
  engine.step(1);
  // The controller's two events, then the ad facade's quit hook naming the active scene.
  EXPECT_EQ(analytics(),
            (std::vector<std::string>{"GamePlay:MinutesPlayed:GreaterThanTwo:1",
                                      "GameExitted:GamePlay:1", "GameExitted:GamePlayTest:1"}));
}

// A threshold must be exceeded, not just reached: 0 minutes gives no name and exactly 5 still
// gives GreaterThanFour. GreaterThanFive is still the name at 30 minutes.
TEST(PlayTimeNameTest, PicksTheLargestThresholdExceeded) {
  const std::pair<float, const char*> cases[] = {{0, ""},
                                                 {0.01f, "MinutesPlayed:GreaterThanZero"},
                                                 {1, "MinutesPlayed:GreaterThanZero"},
                                                 {2.5f, "MinutesPlayed:GreaterThanTwo"},
                                                 {5, "MinutesPlayed:GreaterThanFour"},
                                                 {30, "MinutesPlayed:GreaterThanFive"}};
  for (auto& [minutes, name] : cases)
    EXPECT_EQ(GamePlayManager::minutesPlayedName(minutes), name) << minutes;
}

}  // namespace
