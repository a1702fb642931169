// Keyboard and controller focus over interface buttons: which buttons can take
// it, where each move goes, what Submit clicks, and what drops it.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "support/TestEngine.h"

using engine::Button;
using engine::SceneObject;
using engine::Vec2;

namespace {

// At 1280 x 720: a row A B C at y 100, D under A at y 300, E under C but covered by a panel,
// F hidden; one canvas unit is one pixel.
struct FocusFixture : ::testing::Test {
  testing_support::TestEngine t;
  engine::Input* in = nullptr;
  SceneObject* canvas = nullptr;

  Button& button(const char* name, Vec2 centre, bool active = true) {
    SceneObject& o = t.world().create(name, canvas);
    auto* r = o.addComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = centre;
    r->sizeDelta = {120, 80};
    o.addComponent<engine::Image>();
    auto* b = o.addComponent<Button>();
    o.setActive(active);
    return *b;
  }
  void SetUp() override {
    in = t->subsystem<engine::Input>();
    canvas = &t.world().create("UI");
    canvas->addComponent<engine::Canvas>();
  }
  void press(const char* name) {
    in->setButton(name, true);
    t.step();
    in->setButton(name, false);
    t.step();
  }
  engine::Component* focused() { return t->subsystem<engine::UiSystem>()->focus().focused(); }
};

TEST_F(FocusFixture, MovesBetweenReachableButtonsAndSubmitClicks) {
  Button& a = button("A", {200, 100});
  Button& b = button("B", {400, 100});
  Button& c = button("C", {600, 100});
  Button& d = button("D", {220, 300});
  Button& e = button("E", {600, 300});
  button("F", {400, 300}, false);
  SceneObject& cover = t.world().create("Cover", canvas);
  auto* r = cover.addComponent<engine::RectTransform>();
  r->anchorMin = r->anchorMax = {0, 0};
  r->anchoredPosition = {600, 300};
  r->sizeDelta = {200, 150};
  cover.addComponent<engine::Image>();

  press("Submit");
  EXPECT_EQ(focused(), &a) << "the first press only shows the focus";
  EXPECT_EQ(a.clickCount(), 0u);
  struct Step {
    const char* move;
    Button* lands;
  };
  for (Step s :
       {Step{"MenuRight", &b}, Step{"MenuRight", &c}, Step{"MenuRight", &c}, Step{"MenuDown", &d},
        Step{"MenuUp", &a}, Step{"MenuDown", &d}, Step{"MenuRight", &b}}) {
    press(s.move);
    EXPECT_EQ(focused(), s.lands) << s.move;
  }
  // Nothing in line to the right of D but the covered E: the nearest other one up there.
  EXPECT_EQ(e.clickCount(), 0u);
  press("Submit");
  EXPECT_EQ(b.clickCount(), 1u);
  EXPECT_TRUE(b.focused());
  EXPECT_FALSE(d.focused());
}

TEST_F(FocusFixture, APointerPressOrHidingTheButtonDropsTheFocus) {
  Button& a = button("A", {200, 100});
  Button& b = button("B", {400, 100});
  press("MenuDown");
  ASSERT_EQ(focused(), &a);
  a.object().setActive(false);
  t.step();
  EXPECT_EQ(focused(), nullptr);
  EXPECT_FALSE(a.focused());

  press("MenuDown");
  ASSERT_EQ(focused(), &b);
  in->setPointer({900, 600}, true);
  t.step();
  in->setPointer({900, 600}, false);
  t.step();
  EXPECT_EQ(focused(), nullptr);
  EXPECT_EQ(b.clickCount(), 0u);
}

TEST_F(FocusFixture, LeftAndRightStepAFocusedSliderAndUpAndDownLeaveIt) {
  Button& a = button("A", {200, 100});
  SceneObject& o = t.world().create("Volume", canvas);
  auto* r = o.addComponent<engine::RectTransform>();
  r->anchorMin = r->anchorMax = {0, 0};
  r->anchoredPosition = {220, 300};
  r->sizeDelta = {300, 60};
  auto* volume = o.addComponent<engine::Slider>();
  volume->value = 0.5f;

  press("MenuDown");
  ASSERT_EQ(focused(), &a);
  press("MenuDown");
  ASSERT_EQ(focused(), volume);
  press("MenuRight");
  EXPECT_NEAR(volume->value, 0.6f, 1e-5f);
  for (int i = 0; i < 8; ++i) press("MenuLeft");
  EXPECT_EQ(volume->value, 0.0f) << "held at its end";
  EXPECT_EQ(focused(), volume);
  press("Submit");
  EXPECT_EQ(volume->value, 0.0f);
  press("MenuUp");
  EXPECT_EQ(focused(), &a);

  volume->interactable = false;  // a bar that only shows a value takes no focus
  press("MenuDown");
  EXPECT_EQ(focused(), &a);
}

}  // namespace
