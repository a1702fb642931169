// The level selection: lock images from the stored "unlockedLevels", marks on the missions
// won (their stored best times), a locked level refused with its notice, and an open one
// started after its ad moments.

#include <filesystem>
#include <fstream>

#include "menus/LevelSelection.h"
#include "menus/MenuFixture.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"

// Runs the level selection in its real scene, from stored progress to the start of the gameplay
// scene. Progress is written before the scene loads, tiles are then clicked, and time is advanced
// through the roughly three seconds between choosing an open level and its start. Ad calls are
// observed as an ordered list of request names, and the chosen level is read from
// GameConstants::activeLevel.
class LevelSelectionTest : public MenuFixture {
 protected:
  void open(int unlocked) {
    // Zero writes nothing, so a key stored earlier would stay; a test that opens the scene
    // repeatedly with different progress deletes the key first.
    if (unlocked > 0) engine->settings().setInt("unlockedLevels", unlocked);
    engine.load("LevelSelection");
  }
  std::string tile(int n) { return "Canvas/Levels/Level" + std::to_string(n); }
  bool lockShown(int n) { return shown(tile(n) + "/Lock"); }
  const std::vector<std::string>& ads() const { return QorvAdHandler::requests(); }
};

TEST_F(LevelSelectionTest, LockImagesFollowTheStoredProgress) {
  struct Case {
    int stored;  // 0: no key
    int open;
  };
  // A missing key counts as 1, and 15 opens no more than the ten levels there are. With 4 stored,
  // levels 1 to 4 are open and 5 to 10 show their lock.
  for (Case c : {Case{0, 1}, Case{1, 1}, Case{4, 4}, Case{10, 10}, Case{15, 10}}) {
    engine->settings().deleteKey("unlockedLevels");
    open(c.stored);
    for (int n = 1; n <= 10; ++n)
      EXPECT_EQ(lockShown(n), n > c.open) << "stored " << c.stored << ", level " << n;
    EXPECT_FALSE(shown("Canvas/SelectButton"));
    EXPECT_FALSE(shown("Panels/LevelLocked"));
  }
}

TEST_F(LevelSelectionTest, AMissionWonBeforeIsMarkedFinished) {
  // Levels 1 and 3 won (3 after a skipped level 2, which has no best time), 4 open but not won.
  engine->settings().setInt("bestTime1", 41);
  engine->settings().setInt("bestTime3", 75);
  open(4);
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(shown(tile(n) + "/Finished"), n == 1 || n == 3) << "level " << n;
}

TEST_F(LevelSelectionTest, ALockedLevelShowsItsNoticeAndStartsNothing) {
  open(4);
  // A known value set beforehand shows that the refused click does not record level 5.
  GameConstants::activeLevel = 3;
  click(tile(5));
  EXPECT_TRUE(shown("Panels/LevelLocked"));
  EXPECT_FALSE(shown("Canvas/SelectButton"));
  EXPECT_FALSE(shown("Panels/Loading"));
  EXPECT_EQ(GameConstants::activeLevel, 3);
  // Longer than the wait of an open level, so a start that was merely delayed would be caught.
  engine.advance(4);
  EXPECT_EQ(scene(), "LevelSelection");
  EXPECT_TRUE(ads().empty());

  click("Panels/LevelLocked/Card/Ok");
  EXPECT_FALSE(shown("Panels/LevelLocked"));
}

TEST_F(LevelSelectionTest, AnOpenLevelStartsAfterItsAdMoments) {
  open(0);  // a first game: the key is missing and level 1 is open all the same
  click(tile(1));
  EXPECT_EQ(GameConstants::activeLevel, 1);
  EXPECT_TRUE(shown("Panels/Loading"));
  EXPECT_EQ(ads(), std::vector<std::string>{"showMREC"});
  // The checks sit close on both sides of each moment: the second ad comes between 1.45 and 1.55
  // seconds, and the scene changes between 2.95 and 3.05.
  engine.advance(1.45);
  EXPECT_EQ(ads().size(), 1u);
  engine.advance(0.1);
  EXPECT_EQ(ads(), (std::vector<std::string>{"showMREC", "showPlayButtonInterstitial"}));
  engine.advance(1.4);
  EXPECT_EQ(scene(), "LevelSelection");
  engine.advance(0.1);
  EXPECT_EQ(scene(), "GamePlay");
  // Takes a copy of the list and compares just its first three entries, as the gameplay scene adds
  // requests of its own.
  const auto requests = ads();
  ASSERT_GE(requests.size(), 3u);  // the level's own start asks for more
  EXPECT_EQ(std::vector<std::string>(requests.begin(), requests.begin() + 3),
            (std::vector<std::string>{"showMREC", "showPlayButtonInterstitial", "hideMREC"}));
}

TEST_F(LevelSelectionTest, TheAdMomentsAreTheControllersFields) {
  open(0);
  auto& controller = component<LevelSelection>("LevelManager");
  ASSERT_EQ(controller.type().field("adAfter")->set(controller, engine::Json(0.5), nullptr), "");
  ASSERT_EQ(controller.type().field("gameplayAfter")->set(controller, engine::Json(1), nullptr),
            "");
  click(tile(1));
  engine.advance(0.45);
  EXPECT_EQ(ads().size(), 1u);
  engine.advance(0.1);
  EXPECT_EQ(ads().back(), "showPlayButtonInterstitial");
  engine.advance(0.4);
  EXPECT_EQ(scene(), "LevelSelection");
  engine.advance(0.1);
  EXPECT_EQ(scene(), "GamePlay");
}

TEST_F(LevelSelectionTest, TheLastLevelChosenDuringTheWaitIsTheOneStarted) {
  open(4);
  click(tile(2));
  engine.advance(1);
  auto& controller = component<LevelSelection>("LevelManager");
  controller.selectLevel(4);  // the tiles lie under the overlay now; a second choice still counts
  EXPECT_EQ(GameConstants::activeLevel, 4);
  // This makes 3.1 seconds since the first click but only 2.1 since the second, so the later
  // choice changes the level without restarting the wait.
  engine.advance(2.1);
  EXPECT_EQ(scene(), "GamePlay");
  EXPECT_EQ(GameConstants::activeLevel, 4);
}

TEST_F(LevelSelectionTest, TheOtherScreensOpenAtOnce) {
  const std::pair<const char*, const char*> routes[] = {{"Canvas/Back", "MainMenu"},
                                                        {"Canvas/Heroes", "CharacterSelection"},
                                                        {"Canvas/Vehicles", "VehicleSelection"}};
  for (auto [button, target] : routes) {
    // Each route leaves the scene, so it is loaded again for the next button.
    open(1);
    click(button);
    engine.step();
    EXPECT_EQ(scene(), target) << button;
  }
  EXPECT_TRUE(ads().empty());
}

TEST_F(LevelSelectionTest, TheBackKeyWaitsWhileTheMissionLoads) {
  open(1);
  auto* input = engine->subsystem<engine::Input>();
  click(tile(1));
  // Pressed after the tile was clicked, when the start is already pending; the key must neither
  // leave the screen nor cancel the start.
  input->setButton("Cancel", true);  // Escape, or the controller's Back
  engine.step();
  input->setButton("Cancel", false);
  engine.step();
  EXPECT_EQ(scene(), "LevelSelection") << "the back button lies under the loading overlay";
  engine.advance(3);
  EXPECT_EQ(scene(), "GamePlay");
}

// A "GamePlay" the loader refuses (here one naming a prefab nobody has) must not leave the
// loading overlay up for ever: it comes down and the player is told.
TEST(LevelSelectionLoadTest, ARefusedLevelTakesTheOverlayDownAndSaysSo) {
  testing_support::TempDir content;
  std::filesystem::create_directories(content.path() / "scenes");
  std::ofstream(content.path() / "scenes" / "GamePlay.json")
      << R"({"objects": [{"name": "Broken", "prefab": "NoSuchPrefab"}]})";
  GameConstants::reset();
  testing_support::TestEngine game({.contentFirst = content.path()});
  game.load("LevelSelection");
  auto button = [&](const std::string& path) {
    return game.at(path).getComponent<engine::Button>();
  };
  ASSERT_TRUE(button("Canvas/Levels/Level1")->click());
  EXPECT_TRUE(game.at("Panels/Loading").activeInHierarchy());
  const size_t mark = engine::log().lines().size();
  game.advance(3.5);
  EXPECT_EQ(game->scenes().activeScene(), "LevelSelection");
  EXPECT_FALSE(game.at("Panels/Loading").activeInHierarchy()) << "the overlay came down";
  EXPECT_TRUE(game.at("Panels/LoadFailed").activeInHierarchy()) << "the player is told";
  bool logged = false;
  for (size_t i = mark; i < engine::log().lines().size(); ++i)
    logged |= engine::log().lines()[i].find("Warning: Level 1 could not be started: ") == 0;
  EXPECT_TRUE(logged);
  ASSERT_TRUE(button("Panels/LoadFailed/Card/Ok")->click());
  EXPECT_FALSE(game.at("Panels/LoadFailed").activeInHierarchy());
  ASSERT_TRUE(button("Canvas/Levels/Level1")->click()) << "and the menu still works";
  GameConstants::reset();
}
