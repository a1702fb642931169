// A tap or a key skips a level's opening (a cut-scene, or level 5's accident) to where its
// end would have left the game. The presses are SDL events: read by the engine's SDL input
// mapping (headless, for the cases compared with waiting the opening out, which take many
// frames), and once through a real window's event pump. The state after a skip is the state
// after waiting; the opening's own timed end, still due after a skip, changes nothing.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "state/GameConstants.h"
#include "support/RealEvents.h"

namespace {

struct EndState {
  bool mainCam, canvas, briefing, cutCam, fading, fadeOver;
  engine::Vec3 camera, hero;
};

class OpeningSkip : public ::testing::Test {
 protected:
  explicit OpeningSkip(testing_support::TestEngineOptions options = {}) : engine(options) {}
  void TearDown() override { GameConstants::reset(); }

  void load(int level) {
    GameConstants::reset();
    engine->settings().setInt(GameConstants::tutorial, 1);
    GameConstants::activeLevel = level;
    engine.load("GamePlay");
    loadedAt = engine->clock().time();
  }
  bool shown(const std::string& path) { return engine.at(path).activeInHierarchy(); }
  EndState endState(int level) {
    auto* fader = engine.at("ScreenFader").getComponent<engine::Animator>();
    const std::string cutCam =
        level == 5 ? "Levels/Level5/Cut5"
                   : "Levels/Level" + std::to_string(level) + "/CutCam" + std::to_string(level);
    return {shown("MainCamera"),
            shown("Canvas"),
            shown("DialogCanvas/Dialog"),
            level == 5 ? false : shown(cutCam),
            fader->getBool("start"),
            fader->getBool("resume"),
            engine.at("MainCamera").transform().position(),
            engine.at("Hero").transform().position()};
  }
  void expectSame(const EndState& skipped, const EndState& waited) {
    EXPECT_EQ(skipped.mainCam, waited.mainCam);
    EXPECT_EQ(skipped.canvas, waited.canvas);
    EXPECT_EQ(skipped.briefing, waited.briefing);
    EXPECT_EQ(skipped.cutCam, waited.cutCam);
    EXPECT_EQ(skipped.fading, waited.fading);
    EXPECT_EQ(skipped.fadeOver, waited.fadeOver);
    EXPECT_NEAR(glm::distance(skipped.camera, waited.camera), 0, 0.01f);
    EXPECT_NEAR(glm::distance(skipped.hero, waited.hero), 0, 0.01f);
  }

  testing_support::TestEngine engine;
  engine::SdlInput sdl{*engine->subsystem<engine::Input>()};
  double loadedAt = 0;
};

SDL_Event key(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  return e;
}

SDL_Event click(bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = 320;
  e.button.y = 180;
  return e;
}

SDL_Event finger(bool down) {
  SDL_Event e{};
  e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
  e.tfinger.fingerId = 4;
  e.tfinger.x = 0.3f;
  e.tfinger.y = 0.4f;
  return e;
}

TEST_F(OpeningSkip, ATapOrAKeyEndsTheOpeningAsWaitingWould) {
  struct Case {
    const char* what;
    int level;
    SDL_Event down, up;
  };
  const Case cases[] = {
      {"Space in a cut-scene", 4, key(SDL_SCANCODE_SPACE, true), key(SDL_SCANCODE_SPACE, false)},
      {"a finger in a cut-scene", 7, finger(true), finger(false)},
      {"a click in the accident", 5, click(true), click(false)},
      {"Return in the accident", 5, key(SDL_SCANCODE_RETURN, true),
       key(SDL_SCANCODE_RETURN, false)},
  };
  std::map<int, EndState> waitedOut;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Waited out: the hand-back at 6.5 s, then the fade's end.
    if (!waitedOut.count(c.level)) {
      load(c.level);
      engine.advance(6.6 + 2.6);
      waitedOut[c.level] = endState(c.level);
    }
    const EndState waited = waitedOut[c.level];
    ASSERT_TRUE(waited.mainCam && waited.briefing && waited.fadeOver);

    load(c.level);
    engine.advance(1.0);
    ASSERT_FALSE(shown("MainCamera")) << "the opening plays";
    sdl.handle(c.down);
    engine.step(3);
    sdl.handle(c.up);
    engine.step(1);
    EXPECT_TRUE(shown("MainCamera")) << "handed back at once";
    EXPECT_TRUE(shown("DialogCanvas/Dialog")) << "the briefing opens";
    engine.advance(2.6);
    expectSame(endState(c.level), waited);

    // The player closes the briefing. The opening's own fade would have run from 5 s to
    // 7.5 s: it does not come over the game.
    engine.at("DialogCanvas/Dialog/Close").getComponent<engine::Button>()->click();
    engine.advance(loadedAt + 6.2 - engine->clock().time());
    EXPECT_FALSE(engine.at("ScreenFader").getComponent<engine::Animator>()->getBool("start"))
        << "no second fade";
    engine.advance(1.0);
    EXPECT_TRUE(shown("Canvas")) << "the game's controls are back";
  }
}

TEST_F(OpeningSkip, TheBackKeyPausesTheCutSceneWithoutSkippingIt) {
  load(4);
  engine.advance(1.0);
  sdl.handle(key(SDL_SCANCODE_ESCAPE, true));
  engine.step(3);
  sdl.handle(key(SDL_SCANCODE_ESCAPE, false));
  engine.step(3);
  EXPECT_TRUE(shown("Panels/Pause"));
  EXPECT_FALSE(shown("MainCamera")) << "the cut-scene waits, not skipped";
}

class OpeningSkipInAWindow : public OpeningSkip {
 protected:
  OpeningSkipInAWindow() : OpeningSkip({.windowed = true}) {}
  void SetUp() override {
    auto* renderer = engine->subsystem<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    if (!renderer->window()) GTEST_SKIP() << "no display: " << renderer->windowError();
    testing_support::keepOtherWindowsFocusOut();
  }
};

TEST_F(OpeningSkipInAWindow, AKeyThroughTheEventPumpSkipsTheCutScene) {
  load(4);
  engine.advance(1.0);
  ASSERT_FALSE(shown("MainCamera"));
  testing_support::press(engine, {"Space", SDL_SCANCODE_SPACE}, 3, 1);
  EXPECT_TRUE(shown("MainCamera"));
  EXPECT_FALSE(shown("Levels/Level4/CutCam4"));
  EXPECT_TRUE(shown("DialogCanvas/Dialog"));
}

}  // namespace
