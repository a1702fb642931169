// A level pauses when the player goes away: the window loses the focus, is minimised or hidden
// (a browser tab in the background), the app goes to the background, or a game controller is
// unplugged. The events are real SDL events through the window's own event pump. The level
// clock stands still until the player resumes, whatever the system does in between.

#include "gameplay/WindowedLevelFixture.h"
#include "platform/audio/AudioSource.h"

namespace {

class PauseWhenAway : public WindowedLevelFixture {
 protected:
  // The player's own resume: P through the event pump.
  void resume() { testing_support::press(engine, {"P", SDL_SCANCODE_P}, 6); }
};

TEST_F(PauseWhenAway, EachWayOfGoingAwayPausesUntilThePlayerResumes) {
  struct Case {
    const char* what;
    SDL_Event away, back;
  };
  auto window = [](SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
  };
  auto app = [](SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    return e;
  };
  const Case cases[] = {
      {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
      {"minimised", window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)},
      {"hidden", window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_SHOWN)},
      {"background", app(SDL_APP_DIDENTERBACKGROUND), app(SDL_APP_DIDENTERFOREGROUND)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(paused());
    testing_support::pushEvent(c.away);
    engine.step(3);
    EXPECT_TRUE(paused());
    EXPECT_TRUE(engine->applicationPaused());
    const float left = timer->timeLeft;
    engine.step(60);
    testing_support::pushEvent(c.back);
    engine.step(60);
    EXPECT_FALSE(engine->applicationPaused());
    EXPECT_TRUE(paused()) << "coming back does not resume by itself";
    EXPECT_EQ(timer->timeLeft, left) << "the level clock stood still";
    resume();
    EXPECT_FALSE(paused());
    EXPECT_LT(timer->timeLeft, left) << "the clock runs once the player resumes";
  }
}

TEST_F(PauseWhenAway, TheMusicIsLowWhilePausedAndBackOnResume) {
  engine::SceneObject* music = engine.world().findWithTag("Music");
  if (!music) GTEST_SKIP() << "the level was started without the menus' music";
  auto* source = music->getComponent<engine::AudioSource>();
  const float level = source->volume;
  testing_support::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  engine.step(3);
  EXPECT_LT(source->volume, level);
  testing_support::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  engine.step(3);
  resume();
  EXPECT_EQ(source->volume, level);
}

TEST_F(PauseWhenAway, UnpluggingAControllerPauses) {
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  engine.step(5);  // the controller arrives and is opened
  ASSERT_FALSE(paused());
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  engine.step(5);
  EXPECT_TRUE(paused());
  const float left = timer->timeLeft;
  engine.step(30);
  EXPECT_EQ(timer->timeLeft, left);
  resume();
  EXPECT_LT(timer->timeLeft, left);
}

}  // namespace
