// The graphics row of the game's pause panel and of the main menu's settings: a
// player's press on a level's button switches the renderer to it and stores the
// choice, which the next run starts with.

#include <gtest/gtest.h>

#include <tuple>

#include "support/DriverTest.h"

using nlohmann::json;

namespace {

class QualityMenuTest : public testing_support::DriverTest {
 protected:
  // Level 1 with the pause panel open.
  void pause() {
    start({"--scene", "GamePlay"});
    step(2);
    if (active("Panels/Tutorial")) click("Panels/Tutorial/Card/GotIt");
    if (active("DialogCanvas/Dialog")) click("DialogCanvas/Dialog/Close");
    click("Canvas/PauseButton");
    ASSERT_TRUE(active("Panels/Pause"));
  }
  std::string shownChoice() { return get(row + "/Choice", "Text", "text"); }
  json storedQuality() {
    return ok({{"cmd", "settings"}})["settings"].value("renderQuality", json());
  }
  void press(const std::string& button) {
    click(row + "/" + button);
    step();
  }
  std::string row = "Panels/Pause/Card/Graphics";
};

TEST_F(QualityMenuTest, APressSwitchesAndStoresTheLevelForTheNextRun) {
  pause();
  EXPECT_EQ(shownChoice(), "Automatic") << "a fresh install lets the machine choose";
  EXPECT_TRUE(storedQuality().is_null());

  const std::vector<std::pair<std::string, int>> presses = {
      {"High", 2}, {"Low", 0}, {"Medium", 1}, {"Auto", -1}, {"High", 2}};
  for (const auto& [button, stored] : presses) {
    press(button);
    EXPECT_EQ(storedQuality(), stored) << button;
    EXPECT_EQ(shownChoice(), button == "Auto" ? "Automatic" : button);
  }

  ok({{"cmd", "quit"}});
  ASSERT_EQ(game->wait(), 0);
  pause();
  EXPECT_EQ(shownChoice(), "High");
  press("Auto");
  EXPECT_EQ(storedQuality(), -1);
}

// As a player does it: a finger down and up on the button where it shows in the
// 1280 x 720 window (the buttons' centres 24 below the row's, 30 below the card's
// centre, and 150 apart); the label shows the level the renderer then uses.
TEST_F(QualityMenuTest, AFingerOnAButtonSwitchesAndStoresTheLevel) {
  pause();
  auto tap = [&](float x, float y) {
    for (bool down : {true, false}) {
      ok({{"cmd", "input"}, {"pointer", {{"x", x}, {"y", y}, {"down", down}, {"id", 1}}}});
      step();
    }
  };
  const std::vector<std::tuple<float, std::string, int>> taps = {
      {715, "High", 2}, {415, "Low", 0}, {565, "Medium", 1}, {865, "Automatic", -1}};
  for (const auto& [x, shown, stored] : taps) {
    tap(x, 414);
    EXPECT_EQ(shownChoice(), shown) << x;
    EXPECT_EQ(storedQuality(), stored) << x;
  }
}

TEST_F(QualityMenuTest, TheMainMenusSettingsHaveTheSameRow) {
  start({"--scene", "MainMenu", "--quality", "medium"});
  step(2);
  click("Canvas/SoundButton");
  row = "Panels/Sound/Card/Graphics";
  EXPECT_EQ(shownChoice(), "Medium");
  press("Low");
  EXPECT_EQ(storedQuality(), 0);
  EXPECT_EQ(shownChoice(), "Low");
}

}  // namespace
