// Pausing and resuming a level by the keys, pressed through the window's real SDL event
// pump: the back key (Escape, a phone's back key, the controller's Back) pauses a level in
// play; it, P and the controller's Start resume. One press does one thing.

#include "gameplay/WindowedLevelFixture.h"

using testing_support::Press;

namespace {

using PauseKeys = WindowedLevelFixture;

const Press kEscape{"Escape", SDL_SCANCODE_ESCAPE};
const Press kPhoneBack{"PhoneBack", SDL_SCANCODE_AC_BACK};
const Press kPadBack{"PadBack", SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_BACK};
const Press kP{"P", SDL_SCANCODE_P};
const Press kPadStart{"PadStart", SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_START};

TEST_F(PauseKeys, EachPauseControlPausesAndEachResumeControlResumes) {
  struct Case {
    Press pause, resume;
    int held;
  };
  const Case cases[] = {{kEscape, kEscape, 2},   {kEscape, kP, 6},      {kPhoneBack, kPadStart, 6},
                        {kPadBack, kEscape, 18}, {kP, kEscape, 6},      {kPadStart, kP, 6},
                        {kP, kPadStart, 18},     {kEscape, kPadBack, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pause.name) + " then " + c.resume.name + ", held " +
                 std::to_string(c.held) + " frames");
    ASSERT_FALSE(paused());
    testing_support::press(engine, c.pause, c.held);
    EXPECT_TRUE(paused()) << "one press pauses, and the same press does not resume";
    EXPECT_EQ(engine->clock().timeScale(), 0.0f);
    const float held = timer->timeLeft;
    testing_support::press(engine, c.resume, c.held);
    EXPECT_FALSE(paused()) << "one press resumes, and the same press does not pause again";
    EXPECT_EQ(engine->clock().timeScale(), 1.0f);
    EXPECT_LT(timer->timeLeft, held) << "the clock runs again";
  }
}

}  // namespace
