// The controls card of a first level start, as a new player meets it: on its own (the briefing
// waits for its "Got it"), and with the hints of the device in use, which follow the player's
// hands through SDL's own events (keys, the mouse, a finger, a game controller).

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/GameConstants.h"
#include "support/TestEngine.h"

namespace {

class HowToPlayTest : public ::testing::Test {
 protected:
  void SetUp() override { GameConstants::reset(); }
  void TearDown() override { GameConstants::reset(); }

  void firstStart(int level) {
    GameConstants::activeLevel = level;
    engine.load("GamePlay");
  }
  bool shown(const std::string& path) { return engine.at(path).activeInHierarchy(); }
  std::string hints() { return engine.at(kHints).getComponent<engine::Text>()->text; }

  static constexpr const char* kHints = "Panels/Tutorial/Card/Hints";
  testing_support::TestEngine engine;
};

TEST_F(HowToPlayTest, TheBriefingWaitsForTheCardInEveryKindOfOpening) {
  // Level 1 opens with its briefing at once, level 2 after a cut-scene.
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    engine->settings().deleteKey(GameConstants::tutorial);
    firstStart(level);
    engine.advance(10);
    EXPECT_TRUE(shown("Panels/Tutorial"));
    EXPECT_FALSE(shown("DialogCanvas/Dialog")) << "the briefing over the card";
    ASSERT_TRUE(engine.at("Panels/Tutorial/Card/GotIt").getComponent<engine::Button>()->click());
    engine.step(2);
    EXPECT_FALSE(shown("Panels/Tutorial"));
    EXPECT_TRUE(shown("DialogCanvas/Dialog")) << "the briefing once the card is closed";
  }
}

TEST_F(HowToPlayTest, HintsFollowTheDeviceInUse) {
  firstStart(1);
  engine.step(2);
  const std::string touch = hints();
  EXPECT_NE(touch.find("Left stick"), std::string::npos) << "touch before any device: " << touch;
  engine::SdlInput sdl(*engine->subsystem<engine::Input>());
  auto after = [&](SDL_Event e) {
    sdl.handle(e);
    engine.step(2);
    e.type = e.type == SDL_KEYDOWN                ? SDL_KEYUP
             : e.type == SDL_CONTROLLERBUTTONDOWN ? SDL_CONTROLLERBUTTONUP
             : e.type == SDL_MOUSEBUTTONDOWN      ? SDL_MOUSEBUTTONUP
                                                  : SDL_FINGERUP;
    sdl.handle(e);
    engine.step(1);
    return hints();
  };
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  const std::string keyboard = after(key);
  EXPECT_NE(keyboard.find("W A S D"), std::string::npos) << keyboard;
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
  const std::string controller = after(pad);
  EXPECT_NE(controller.find("Right stick"), std::string::npos) << controller;
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 3;
  finger.tfinger.x = finger.tfinger.y = 0.5f;
  EXPECT_EQ(after(finger), touch);
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.button = SDL_BUTTON_LEFT;
  EXPECT_EQ(after(mouse), keyboard) << "the mouse goes with the keyboard";
}

}  // namespace
