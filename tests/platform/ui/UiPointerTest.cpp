/*
 * Drives a loaded test panel through simulated pointers and named buttons, and checks what its
 * controls do in answer. Input is written to the input system first and mostly takes effect in the
 * engine step that follows, so the helpers pair each pointer change with one step. Results are
 * read from the status text, which the panel's controls rewrite, from component values, and from
 * the axes and buttons that on-screen controls feed back into the input system. Because the status
 * text keeps its last value, tests reset it to "idle" before checking that nothing was clicked.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VirtualJoystick.h"
#include "support/TestEngine.h"

using engine::Vec2;

namespace {

// UiTestPanel at 1280 x 720 (one canvas unit per pixel): Play (540,320)-(740,400)
// with its right 50 px under Cover and its left 50 px under a hidden button;
// Volume (440,680)-(840,720); Stick (0,520)-(200,720); Look (980,0)-(1280,720)
// with Power (1180,620)-(1280,720) on it.
struct PanelFixture : ::testing::Test {
  testing_support::TestEngine t;
  engine::Input* in = nullptr;
  engine::UiSystem* ui = nullptr;

  void SetUp() override {
    t.load("UiTestPanel");
    in = t->subsystem<engine::Input>();
    ui = t->subsystem<engine::UiSystem>();
  }
  engine::SceneObject& object(const char* path) { return t.at(path); }
  std::string status() { return object("UI/Status").getComponent<engine::Text>()->text; }
  // The pointer stays down after this returns, so a test can drag it with further setPointer calls
  // and must end the press itself. Different pointer numbers act as separate fingers.
  void press(Vec2 at, int pointer = 0) {
    in->setPointer(pointer, at, true);
    t.step();
  }
  void release(Vec2 at, int pointer = 0) {
    in->setPointer(pointer, at, false);
    t.step();
  }
  void tap(Vec2 at) {
    press(at);
    release(at);
  }
};

// A click needs both ends of the press on the button with nothing shown above it. Play is free of
// Cover only up to x = 690, so 720 hits Cover, while 560 lies under the hidden button, which takes
// no presses.
struct ClickCase {
  const char* name;
  Vec2 pressAt, releaseAt;
  const char* status;
};

TEST_F(PanelFixture, APressAndReleaseOnTheTopMostButtonClicksIt) {
  const ClickCase cases[] = {
      {"under a hidden button", {560, 360}, {560, 360}, "played"},
      {"on the icon inside the button", {555, 345}, {555, 345}, "played"},
      {"moved within the button", {600, 330}, {680, 390}, "played"},
      {"where a panel covers it", {720, 360}, {720, 360}, "idle"},
      {"released off it", {600, 360}, {600, 500}, "idle"},
      {"pressed off it, released on it", {600, 500}, {600, 360}, "idle"},
      {"released where the panel covers it", {600, 360}, {720, 360}, "idle"},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    object("UI/Status").getComponent<engine::Text>()->text = "idle";
    press(c.pressAt);
    release(c.releaseAt);
    EXPECT_EQ(status(), c.status);
  }
}

TEST_F(PanelFixture, ATapWithinOneFrameStillClicks) {
  // Both changes arrive before a single step, so the button is already up when the frame runs. The
  // click depends on the input keeping the press and not just the latest state.
  in->setPointer({600, 360}, true);
  in->setPointer({600, 360}, false);
  t.step();
  EXPECT_EQ(status(), "played");
}

TEST_F(PanelFixture, ButtonsShowTheirStateAndRefuseWhenNotInteractable) {
  auto* button = object("UI/Play").getComponent<engine::Button>();
  auto* image = object("UI/Play").getComponent<engine::Image>();
  engine::OverlayList list;
  // A pointer that is up but over the button counts as hovering.
  in->setPointer({600, 360}, false);  // the mouse hovers
  t.step();
  // The tint is read only after the overlay has been built for the new state, here and after each
  // later change.
  ui->buildOverlay(list, {1280, 720});
  EXPECT_EQ(image->tint, button->highlightedColor);
  press({600, 360});
  ui->buildOverlay(list, {1280, 720});
  EXPECT_EQ(image->tint, button->pressedColor);
  release({600, 360});

  button->interactable = false;
  // The release above clicked the button and left "played" in the status.
  object("UI/Status").getComponent<engine::Text>()->text = "idle";
  tap({600, 360});
  EXPECT_EQ(status(), "idle");
  EXPECT_FALSE(button->clickable());
  EXPECT_FALSE(button->click());
  ui->buildOverlay(list, {1280, 720});
  EXPECT_EQ(image->tint, button->disabledColor);
}

TEST_F(PanelFixture, AShortcutClicksOnlyAShownButton) {
  in->setButton("Jump", true);
  t.step();
  EXPECT_EQ(status(), "played");
  // The key has to go up, with a step to see it, before it can count as newly pressed. Otherwise
  // the later "idle" would prove nothing about the hidden button.
  in->setButton("Jump", false);
  object("UI/Status").getComponent<engine::Text>()->text = "idle";
  object("UI/Play").setActive(false);
  t.step();
  in->setButton("Jump", true);
  t.step();
  EXPECT_EQ(status(), "idle");

  // Under a panel (Cover stretched over the whole button) the key does nothing either.
  in->setButton("Jump", false);
  object("UI/Play").setActive(true);
  object("UI/Cover").getComponent<engine::RectTransform>()->sizeDelta = {400, 200};
  object("UI/Cover").getComponent<engine::RectTransform>()->anchoredPosition = {0, 0};
  t.step();
  in->setButton("Jump", true);
  t.step();
  EXPECT_EQ(status(), "idle");
}

TEST_F(PanelFixture, ASliderFollowsThePointerAndReportsChanges) {
  auto* slider = object("UI/Volume").getComponent<engine::Slider>();
  auto* meter = object("UI/Meter").getComponent<engine::Image>();
  // The track is 400 pixels wide from x = 440, so 540 is 100 / 400 = 0.25 of the way and 740 is
  // 0.75.
  press({540, 700});
  EXPECT_FLOAT_EQ(slider->value, 0.25f);
  EXPECT_FLOAT_EQ(meter->fillAmount, 0.25f);
  in->setPointer({740, 700}, true);
  t.step();
  EXPECT_FLOAT_EQ(slider->value, 0.75f);
  // The slider keeps following a pointer that has left it, and the value stops at the maximum.
  in->setPointer({2000, 100}, true);  // dragged far past the end
  t.step();
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
  release({2000, 100});

  slider->maxValue = 10;
  slider->wholeNumbers = true;
  // 108 / 400 is 0.27, which is 2.7 on a range of 0 to 10 and rounds to 3.
  tap({548, 700});  // 27% of the way
  EXPECT_FLOAT_EQ(slider->value, 3);
  slider->setValue(25);
  EXPECT_FLOAT_EQ(slider->value, 10);
  // The change call writes the slider's value to the meter, so a meter still at -1 shows that no
  // call was made.
  meter->fillAmount = -1;
  slider->setValue(12);  // still 10 once clamped: no change, no call
  EXPECT_FLOAT_EQ(meter->fillAmount, -1);

  slider->interactable = false;
  // The left end would set the value to 0 if the slider still took presses.
  tap({440, 700});
  EXPECT_FLOAT_EQ(slider->value, 10);
}

struct StickCase {
  const char* name;
  Vec2 offset;  // from the stick's centre (100, 620); its radius is 100
  float horizontal, vertical;
};

TEST_F(PanelFixture, TheJoystickWritesTheMovementAxes) {
  // Screen y grows downwards but the vertical axis is positive upwards, so an offset of (-60, 80)
  // over the radius 100 gives (-0.6, -0.8). The offsets of 99 keep the press one pixel inside the
  // stick's rectangle.
  const StickCase cases[] = {
      {"half right", {50, 0}, 0.5f, 0},
      {"full up", {0, -99}, 0, 0.99f},
      {"down left", {-60, 80}, -0.6f, -0.8f},
      {"at the right rim", {99, 0}, 0.99f, 0},
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(c.name);
    press(Vec2(100, 620) + c.offset, 1);
    EXPECT_EQ(status(), "held");
    EXPECT_NEAR(in->axis("Horizontal"), c.horizontal, 1e-4f);
    EXPECT_NEAR(in->axis("Vertical"), c.vertical, 1e-4f);
    // The stick holds the pointer once pressed, even outside its rectangle. The offset is cut to
    // length 1: (150, 0) gives 1 and not 1.5.
    in->setPointer(1, Vec2(100, 620) + c.offset * 3.0f, true);  // dragged beyond the rim
    t.step();
    EXPECT_NEAR(glm::length(Vec2(in->axis("Horizontal"), in->axis("Vertical"))), 1, 1e-4f);
    release(Vec2(100, 620), 1);
    EXPECT_EQ(status(), "free");
    EXPECT_EQ(in->axis("Horizontal"), 0);
    EXPECT_EQ(in->axis("Vertical"), 0);
  }
}

TEST_F(PanelFixture, SeveralFingersDriveTheStickTheLookPadAndThePowerAtOnce) {
  press({150, 620}, 1);
  // The press itself is no drag. Only movement after it reaches the mouse axes, in pixels per
  // frame.
  press({1000, 300}, 2);
  EXPECT_FLOAT_EQ(in->axis("Mouse X"), 0);
  in->setPointer(2, {1010, 290}, true);
  t.step();
  EXPECT_FLOAT_EQ(in->axis("Mouse X"), 10);
  EXPECT_FLOAT_EQ(in->axis("Mouse Y"), 10);  // up is positive
  t.step();
  EXPECT_FLOAT_EQ(in->axis("Mouse X"), 0);  // resting finger, no drag
  // Several moves between two frames (touch events come faster than frames): the whole drag.
  in->setPointer(2, {1020, 285}, true);
  in->setPointer(2, {1030, 280}, true);
  // The frame's drag is the sum of the three moves since (1010, 290): 35 to the right and 20 up.
  in->setPointer(2, {1045, 270}, true);
  t.step();
  EXPECT_FLOAT_EQ(in->axis("Mouse X"), 35);
  EXPECT_FLOAT_EQ(in->axis("Mouse Y"), 20);

  // Power lies on top of the look pad, so this finger goes to Power.
  press({1230, 670}, 3);
  EXPECT_TRUE(in->buttonDown("Fire2"));  // in the frame of the press
  EXPECT_EQ(status(), "power on");       // and its press calls ran
  t.step();
  EXPECT_TRUE(in->button("Fire2"));
  EXPECT_FALSE(in->buttonDown("Fire2"));
  EXPECT_FLOAT_EQ(in->axis("Horizontal"), 0.5f);
  release({1230, 670}, 3);
  EXPECT_TRUE(in->buttonUp("Fire2"));
  EXPECT_EQ(status(), "power off");
  EXPECT_FLOAT_EQ(in->axis("Horizontal"), 0.5f);
}

TEST_F(PanelFixture, HidingAHeldStickLetsGo) {
  press({150, 620}, 1);
  EXPECT_FLOAT_EQ(in->axis("Horizontal"), 0.5f);
  // Letting go happens inside setActive, since the checks below run before any step.
  object("UI/Stick").setActive(false);
  EXPECT_EQ(in->axis("Horizontal"), 0);
  EXPECT_EQ(status(), "free");
  t.step();
  object("UI/Stick").setActive(true);
  // The finger never went up. At 80 pixels from the centre it would give 0.8 if the stick took it
  // again.
  in->setPointer(1, {180, 620}, true);
  t.step();
  EXPECT_EQ(in->axis("Horizontal"), 0);  // the old press does not come back
}

}  // namespace
