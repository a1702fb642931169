/*
 * Feeds hand-made SDL events to SdlInput and checks what the engine's Input then reports. Each
 * TestEngine supplies the Input subsystem, which an SdlInput is then built on. Events go in
 * through handle(), and t.step() has to run before the reads, because the checks are about the
 * frame that the step makes. The table-driven tests start afresh for every row, while the others
 * carry one engine on to follow releases, drags and motion.
 */
#include "platform/input/SdlInput.h"

#include <gtest/gtest.h>

#include <functional>

#include "SdlEvents.h"
#include "support/TestEngine.h"

using engine::Input;
using engine::SdlInput;
using engine::Vec2;

namespace {

using sdl_events::key;
using sdl_events::padButton;
using sdl_events::stick;

// The events are handled in order within a single frame and then both axes are compared, so a row
// that drives one direction also checks that the other axis stays at 0.
struct AxisCase {
  const char* name;
  std::vector<SDL_Event> events;
  float horizontal, vertical;
};

TEST(SdlInput, KeyboardAndGamepadDriveTheMovementAxes) {
  // SDL's stick Y grows downwards while "Vertical" grows upwards, so -32768 expects +1. Opposite
  // keys cancel to 0, and W with D gives 1 on both axes, not a diagonal cut to length 1. The
  // half-out row shows that travel is rescaled past the dead zone: 19660 / 32767 is 0.6, and a
  // dead zone of 0.2 fits the expected value, as (0.6 - 0.2) / 0.8 = 0.5.
  const AxisCase cases[] = {
      {"W", {key(SDL_SCANCODE_W, true)}, 0, 1},
      {"down arrow", {key(SDL_SCANCODE_DOWN, true)}, 0, -1},
      {"A and right arrow cancel",
       {key(SDL_SCANCODE_A, true), key(SDL_SCANCODE_RIGHT, true)},
       0,
       0},
      {"D then released", {key(SDL_SCANCODE_D, true), key(SDL_SCANCODE_D, false)}, 0, 0},
      {"W and D", {key(SDL_SCANCODE_W, true), key(SDL_SCANCODE_D, true)}, 1, 1},
      {"left stick right", {stick(SDL_CONTROLLER_AXIS_LEFTX, 32767)}, 1, 0},
      {"left stick pushed up", {stick(SDL_CONTROLLER_AXIS_LEFTY, -32768)}, 0, 1},
      {"left stick in its dead zone", {stick(SDL_CONTROLLER_AXIS_LEFTX, 5000)}, 0, 0},
      {"left stick half out", {stick(SDL_CONTROLLER_AXIS_LEFTX, -19660)}, -0.5f, 0},
      {"d-pad left", {padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)}, -1, 0},
      {"stick left, key W",
       {stick(SDL_CONTROLLER_AXIS_LEFTX, -32767), key(SDL_SCANCODE_W, true)},
       -1,
       1},
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each row, since many rows leave a key or stick held, which would otherwise
    // still drive the axes in the next one.
    testing_support::TestEngine t;
    Input& in = *t->subsystem<Input>();
    SdlInput sdl(in);
    for (const SDL_Event& e : c.events) sdl.handle(e);
    t.step();
    EXPECT_NEAR(in.axis("Horizontal"), c.horizontal, 1e-3f);
    EXPECT_NEAR(in.axis("Vertical"), c.vertical, 1e-3f);
  }
}

struct ButtonCase {
  const char* name;
  SDL_Event press;
  std::function<bool(const Input&)> held;
};

// Several devices share one name: F, pad B and the right mouse button each hold "Fire2". The back
// key of either device has to answer to both key("Escape") and button("Cancel"), so code that asks
// in either way works.
TEST(SdlInput, KeysAndPadButtonsPressTheGamesButtons) {
  SDL_Event rightMouse{};
  rightMouse.type = SDL_MOUSEBUTTONDOWN;
  rightMouse.button.button = SDL_BUTTON_RIGHT;
  const ButtonCase cases[] = {
      {"Escape is the back key", key(SDL_SCANCODE_ESCAPE, true),
       [](const Input& i) { return i.key("Escape") && i.button("Cancel"); }},
      {"pad back is the back key", padButton(SDL_CONTROLLER_BUTTON_BACK, true),
       [](const Input& i) { return i.key("Escape") && i.button("Cancel"); }},
      {"pad A jumps", padButton(SDL_CONTROLLER_BUTTON_A, true),
       [](const Input& i) { return i.button("Jump"); }},
      {"pad B is the power", padButton(SDL_CONTROLLER_BUTTON_B, true),
       [](const Input& i) { return i.button("Fire2"); }},
      {"F is the power", key(SDL_SCANCODE_F, true),
       [](const Input& i) { return i.button("Fire2"); }},
      {"right mouse is the power", rightMouse, [](const Input& i) { return i.button("Fire2"); }},
      {"pad X punches", padButton(SDL_CONTROLLER_BUTTON_X, true),
       [](const Input& i) { return i.button("Fire1"); }},
      {"left arrow key", key(SDL_SCANCODE_LEFT, true),
       [](const Input& i) { return i.key("LeftArrow"); }},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestEngine t;
    Input& in = *t->subsystem<Input>();
    SdlInput sdl(in);
    sdl.handle(c.press);
    t.step();
    EXPECT_TRUE(c.held(in));
  }
}

// F and Left Alt hold "Fire2" together, so letting go of F must not end it. A single on/off flag
// per button would fail the first check.
TEST(SdlInput, TwoKeysForOneButtonReleaseOnlyWhenBothAreUp) {
  testing_support::TestEngine t;
  Input& in = *t->subsystem<Input>();
  SdlInput sdl(in);
  sdl.handle(key(SDL_SCANCODE_F, true));
  sdl.handle(key(SDL_SCANCODE_LALT, true));
  sdl.handle(key(SDL_SCANCODE_F, false));
  t.step();
  EXPECT_TRUE(in.button("Fire2"));
  sdl.handle(key(SDL_SCANCODE_LALT, false));
  t.step();
  EXPECT_TRUE(in.buttonUp("Fire2"));
}

TEST(SdlInput, MouseAndFingersBecomePointersInWindowUnits) {
  testing_support::TestEngine t;
  Input& in = *t->subsystem<Input>();
  SdlInput sdl(in);
  // Finger positions arrive as fractions of the window, so the size has to be known: 0.25 * 1280 =
  // 320 and 0.5 * 720 = 360. Mouse positions are already in window units and pass unchanged.
  sdl.setWindowSize({1280, 720});

  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 50;
  // Relative motion is scaled by 0.1: 10 reads as 1.0 and 4 as 0.4. The wheel has the same factor,
  // 2 giving 0.2.
  move.motion.xrel = 10;
  move.motion.yrel = 4;
  sdl.handle(move);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  sdl.handle(wheel);
  t.step();
  EXPECT_EQ(in.pointerPosition(), Vec2(100, 50));
  EXPECT_NEAR(in.axis("Mouse X"), 1.0f, 1e-5f);
  EXPECT_NEAR(in.axis("Mouse Y"), -0.4f, 1e-5f);  // moving down reads negative
  EXPECT_NEAR(in.axis("Mouse ScrollWheel"), 0.2f, 1e-5f);
  // Moving the mouse without a button places the pointer but does not press it.
  EXPECT_FALSE(in.pointerHeld());

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 77;
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.5f;
  sdl.handle(finger);
  t.step();
  // The pointer jumps from x = 100 to 320 in this frame, yet that must not read as a drag of 220
  // units.
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0);  // motion lasts one frame
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), Vec2(320, 360));
  // The same event is sent again with only its type changed, so the release carries finger id 77
  // and matches the press.
  finger.type = SDL_FINGERUP;
  sdl.handle(finger);
  t.step();
  EXPECT_TRUE(in.pointerUp());
}

TEST(SdlInput, TheRightStickLooksAsADrag) {
  testing_support::TestEngine t;
  Input& in = *t->subsystem<Input>();
  SdlInput sdl(in);
  sdl.handle(stick(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
  t.step();
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), SdlInput::kStickLookPerFrame);
  // No event is sent before this step. SDL reports a stick when it moves, so the turn must come
  // from the remembered position.
  t.step();
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), SdlInput::kStickLookPerFrame);  // held out, it keeps turning
  // Centring the stick also has to lift the pretended pointer, or the drag would go on after the
  // look stops.
  sdl.handle(stick(SDL_CONTROLLER_AXIS_RIGHTX, 0));
  t.step();
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0);
}

TEST(SdlInput, TheLastDeviceUsedIsTheOneThatLastPressedOrPushed) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 5;
  struct DeviceCase {
    const char* name;
    std::vector<SDL_Event> events;
    engine::InputSource device;
  };
  // With no input the device reads Touch. The finger row therefore presses a key first, to prove a
  // change back to Touch, while the key-release row proves that the start value was left alone.
  // The last row presses W first, so a stick at 4000, about 0.12 of its range, would show if it
  // took over.
  const DeviceCase cases[] = {
      {"nothing yet", {}, engine::InputSource::Touch},
      {"a key", {key(SDL_SCANCODE_W, true)}, engine::InputSource::Keyboard},
      {"a mouse button",
       {sdl_events::mouseButton(SDL_BUTTON_LEFT, true)},
       engine::InputSource::Mouse},
      {"a finger after a key", {key(SDL_SCANCODE_J, true), finger}, engine::InputSource::Touch},
      {"a controller button",
       {padButton(SDL_CONTROLLER_BUTTON_X, true)},
       engine::InputSource::Gamepad},
      {"the left stick past half way",
       {stick(SDL_CONTROLLER_AXIS_LEFTX, 30000)},
       engine::InputSource::Gamepad},
      {"the right stick",
       {stick(SDL_CONTROLLER_AXIS_RIGHTY, -30000)},
       engine::InputSource::Gamepad},
      {"a key let go of is no use", {key(SDL_SCANCODE_W, false)}, engine::InputSource::Touch},
      {"a stick in its dead zone is no use",
       {key(SDL_SCANCODE_W, true), stick(SDL_CONTROLLER_AXIS_LEFTX, 4000)},
       engine::InputSource::Keyboard},
  };
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestEngine t;
    Input& in = *t->subsystem<Input>();
    SdlInput sdl(in);
    for (const SDL_Event& e : c.events) sdl.handle(e);
    t.step();
    EXPECT_EQ(in.lastDevice(), c.device);
  }
}

}  // namespace
