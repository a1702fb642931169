// A new player's way through the real game, with clicks only: the main menu,
// the level selection, level 1, the pause menu back to the main menu, the hero
// selection (hero 2), level 1 again with that hero, and the same for the car.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/DriverTest.h"

using nlohmann::json;

namespace {

class MenuFlowTest : public testing_support::DriverTest {
 protected:
  void SetUp() override { start({"--scene", "MainMenu"}); }

  json global(const char* name) { return ok({{"cmd", "globals"}})["globals"][name]; }

  // Main menu -> level selection -> level 1, by the buttons a player presses.
  void playLevelOne() {
    click("Canvas/Play");
    ASSERT_TRUE(active("Panels/Loading")) << "the loading pause shows at once";
    ASSERT_EQ(advance(3.6), "LevelSelection");
    click("Canvas/Levels/Level1");
    ASSERT_EQ(advance(3.1), "GamePlay");
    EXPECT_EQ(global("activeLevel"), 1);
  }
  // A selection screen's SELECT -> level selection -> level 1.
  void selectAndPlayLevelOne() {
    click("Canvas/Select");
    ASSERT_EQ(advance(0.1), "LevelSelection");
    click("Canvas/Levels/Level1");
    ASSERT_EQ(advance(3.1), "GamePlay");
  }
  // Pause -> menu -> main menu.
  void backToTheMenu() {
    if (active("Panels/Tutorial")) click("Panels/Tutorial/Card/GotIt");
    // The briefing hides the controls while it shows; its close button ends it early.
    if (active("DialogCanvas/Dialog")) click("DialogCanvas/Dialog/Close");
    for (int i = 0; i < 10 && !active("Canvas/PauseButton"); ++i) advance(0.5);
    click("Canvas/PauseButton");
    ASSERT_TRUE(active("Panels/Pause"));
    click("Panels/Pause/Card/MainMenu");
    ASSERT_EQ(advance(3.1), "MainMenu");
  }
};

TEST_F(MenuFlowTest, TheChosenHeroIsTheOneInTheMission) {
  ASSERT_EQ(advance(0.05), "MainMenu");
  EXPECT_EQ(ok({{"cmd", "settings"}})["settings"]["unlockedLevels"], 1) << "a first launch";
  playLevelOne();
  EXPECT_TRUE(active("Hero/Looks/Hero1")) << "a new player plays the first hero";
  backToTheMenu();

  // Heroes beyond the first open with their stored flag, which nothing in the game sets yet.
  ok({{"cmd", "setsetting"}, {"key", "car1"}, {"value", 1}});
  click("Canvas/Heroes");
  ASSERT_EQ(advance(0.1), "CharacterSelection");
  click("Canvas/Next");
  ASSERT_TRUE(active("Roster/Hero2"));
  selectAndPlayLevelOne();
  EXPECT_EQ(global("activeCharacter"), 2);
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(active("Hero/Looks/Hero" + std::to_string(k)), k == 2) << "look " << k;
  // The hero wears hero 2's body (its dark suit, content/prefabs/Hero2.json) and only that one.
  const json chest = object("Hero/Hips/Spine/Chest");
  EXPECT_EQ(std::count(chest["children"].begin(), chest["children"].end(), "Torso"), 1);
  const json suit = get("Hero/Hips/Spine/Chest/Torso", "MeshRenderer", "materials")[0]["color"];
  EXPECT_NEAR(suit[0].get<double>(), 0x1f / 255.0, 1e-3);
  EXPECT_NEAR(suit[2].get<double>(), 0x26 / 255.0, 1e-3);
}

TEST_F(MenuFlowTest, TheChosenCarIsTheOneTheMissionGivesTheHero) {
  playLevelOne();
  EXPECT_TRUE(active("Traffic/PlayerCar/LargeCar"));
  EXPECT_FALSE(active("Traffic/PlayerCar/SmallCar"));
  backToTheMenu();

  click("Canvas/Vehicles");
  ASSERT_EQ(advance(0.1), "VehicleSelection");
  click("Canvas/Next");
  advance(0.05);
  ASSERT_TRUE(active("Stage/Turntable/SmallCar"));
  selectAndPlayLevelOne();
  EXPECT_EQ(global("activeCharacter"), 2);
  EXPECT_FALSE(active("Traffic/PlayerCar/LargeCar"));
  EXPECT_TRUE(active("Traffic/PlayerCar/SmallCar"));
}

TEST_F(MenuFlowTest, TheChosenCarTakesTheHeroInAtLevelNine) {
  ok({{"cmd", "setsetting"}, {"key", "tutorial"}, {"value", 1}});
  ok({{"cmd", "setglobal"}, {"field", "activeLevel"}, {"value", 9}});
  ok({{"cmd", "setglobal"}, {"field", "activeCharacter"}, {"value", 2}});
  ok({{"cmd", "load"}, {"scene", "GamePlay"}});
  advance(1);
  // The hero walks up to the car parked by his start (placed there for the test).
  ok({{"cmd", "setpose"}, {"path", "Hero"}, {"position", {8.5, 0.2, -186}}});
  advance(1);
  click("Canvas/PlayerControls/EnterCar");
  advance(2.5);
  EXPECT_EQ(get("GameManager", "GamePlayManager", "activeCar"), "Traffic/PlayerCar/SmallCar");
  EXPECT_EQ(object("Traffic/PlayerCar/SmallCar")["tag"], "Player") << "the hero drives it";
}

TEST_F(MenuFlowTest, ALockedMissionIsRefusedAndTheGarageLeadsToBothSelections) {
  click("Canvas/Garage");
  ASSERT_EQ(advance(0.1), "Selection");
  click("Canvas/Heroes");
  ASSERT_EQ(advance(0.1), "CharacterSelection");
  click("Canvas/Back");
  ASSERT_EQ(advance(0.1), "MainMenu");
  click("Canvas/Garage");
  advance(0.1);
  click("Canvas/Vehicles");
  ASSERT_EQ(advance(0.1), "VehicleSelection");
  click("Canvas/Back");
  ASSERT_EQ(advance(0.1), "MainMenu");

  click("Canvas/Play");
  ASSERT_EQ(advance(3.6), "LevelSelection");
  EXPECT_TRUE(active("Canvas/Levels/Level2/Lock"));
  click("Canvas/Levels/Level2");
  EXPECT_TRUE(active("Panels/LevelLocked"));
  EXPECT_EQ(advance(4), "LevelSelection");
  click("Panels/LevelLocked/Card/Ok");
  click("Canvas/Back");
  EXPECT_EQ(advance(0.1), "MainMenu");
}

}  // namespace
