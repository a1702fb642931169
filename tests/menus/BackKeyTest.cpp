// The back key (Escape, a phone's back key, the controller's Back) pressed as a player presses
// it, through the window's real SDL event pump: one press closes the top-most thing (a panel,
// the screen) and does nothing else. An ad over the screen: tests/ads/BackKeyAdTest.cpp.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ads/QorvAdHandler.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "state/GameConstants.h"
#include "support/RealEvents.h"
#include "support/TestEngine.h"

using testing_support::Press;

namespace {

const Press kEscape{"Escape", SDL_SCANCODE_ESCAPE};
const Press kPhoneBack{"PhoneBack", SDL_SCANCODE_AC_BACK};
const Press kPadBack{"PadBack", SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_BACK};

// A press held 0.03, 0.1 and 0.3 s at 60 frames a second.
constexpr int kHolds[] = {2, 6, 18};

class BackKey : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::reset();
    QorvAdHandler::clearRequests();
    auto* renderer = engine->subsystem<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    if (!renderer->window()) GTEST_SKIP() << "no display: " << renderer->windowError();
    testing_support::keepOtherWindowsFocusOut();
  }
  void TearDown() override { GameConstants::reset(); }

  bool shown(const std::string& path) {
    engine::SceneObject* o = engine.world().findPath(path);
    return o && o->activeInHierarchy();
  }
  void click(const std::string& path) {
    ASSERT_TRUE(engine.at(path).getComponent<engine::Button>()->click()) << path;
    engine.step(2);
  }
  std::string scene() { return engine->scenes().activeScene(); }

  testing_support::TestEngine engine{testing_support::TestEngineOptions{.windowed = true}};
};

struct ScreenCase {
  std::string screen;
  Press press;
  int held;
  friend void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.screen << ", " << c.press.name << " held " << c.held << " frames";
  }
};

class BackFromScreen : public BackKey, public ::testing::WithParamInterface<ScreenCase> {};

// The fault this guards: the screen's back button took the press and the main menu, loaded
// before the key came up, took its release as well and asked "Leave Skyguard?".
TEST_P(BackFromScreen, GoesBackToTheMenuAndNothingElse) {
  const ScreenCase& c = GetParam();
  engine.load(c.screen);
  engine.step(5);
  testing_support::press(engine, c.press, c.held, 20);
  EXPECT_EQ(scene(), "MainMenu");
  EXPECT_FALSE(shown("Panels/Exit")) << "the same press also asked to leave the game";
}

std::vector<ScreenCase> screenCases() {
  std::vector<ScreenCase> out;
  for (const char* screen :
       {"LevelSelection", "CharacterSelection", "VehicleSelection", "Selection"}) {
    for (int held : kHolds) out.push_back({screen, kEscape, held});
    out.push_back({screen, kPhoneBack, 6});
    out.push_back({screen, kPadBack, 6});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Screens, BackFromScreen, ::testing::ValuesIn(screenCases()),
                         [](const auto& info) {
                           return info.param.screen + "_" + info.param.press.name + "_" +
                                  std::to_string(info.param.held);
                         });

class BackInMainMenu : public BackKey, public ::testing::WithParamInterface<int> {};

TEST_P(BackInMainMenu, AsksToLeaveThenTheSamePressClosesTheQuestion) {
  engine.load("MainMenu");
  engine.step(5);
  testing_support::press(engine, kEscape, GetParam());
  EXPECT_TRUE(shown("Panels/Exit"));
  testing_support::press(engine, kEscape, GetParam());
  EXPECT_FALSE(shown("Panels/Exit")) << "the back key closes the question it opened";
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_P(BackInMainMenu, ClosesTheSettingsAndDoesNotAskToLeave) {
  engine.load("MainMenu");
  engine.step(5);
  click("Canvas/SoundButton");
  ASSERT_TRUE(shown("Panels/Sound"));
  testing_support::press(engine, kEscape, GetParam());
  EXPECT_FALSE(shown("Panels/Sound"));
  EXPECT_FALSE(shown("Panels/Exit"));
}

INSTANTIATE_TEST_SUITE_P(Holds, BackInMainMenu, ::testing::ValuesIn(kHolds));

TEST_F(BackKey, ClosesTheLockedMissionNoticeAndStaysOnTheLevels) {
  engine.load("LevelSelection");
  engine.step(5);
  click("Canvas/Levels/Level5");
  ASSERT_TRUE(shown("Panels/LevelLocked"));
  testing_support::press(engine, kEscape, 6, 20);
  EXPECT_FALSE(shown("Panels/LevelLocked"));
  EXPECT_EQ(scene(), "LevelSelection");
}

}  // namespace
