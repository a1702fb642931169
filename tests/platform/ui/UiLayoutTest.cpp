/*
 * Builds small canvases in code, asks the UI system for its layout and compares the resulting
 * pixel rectangles with ones worked out by hand. Screen y grows downwards, and sizes and offsets
 * are in canvas units that scale with the window from a 1280 x 720 reference. The tests cover
 * anchoring, scaling inherited from a parent, objects left out of the layout, and the order of
 * canvases.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TestEngine.h"

using engine::Rect;
using engine::Vec2;

namespace {

struct LayoutCase {
  const char* name;
  Vec2 window;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  Rect expected;
};

// Offsets and sizes are multiplied by the canvas scale, and the size is added to the span between
// the anchors. For the top right corner at 1920 x 1080 the scale is 1.5: the pivot lands at (1920
// - 30, 30) and the size is 150 x 75, giving (1740,30)-(1890,105). At 1280 x 1440 the ratios 1 and
// 2 blend to their geometric mean, 1.414, so 100 units become 141.42 px.
TEST(UiLayout, AnchoredRectsFollowTheWindow) {
  const LayoutCase cases[] = {
      {"centred at the reference size",
       {1280, 720},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {{540, 310}, {740, 410}}},
      {"centred at twice the size",
       {2560, 1440},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {{1080, 620}, {1480, 820}}},
      {"top right corner with a margin",
       {1920, 1080},
       {1, 0},
       {1, 0},
       {1, 0},
       {-20, 20},
       {100, 50},
       {{1740, 30}, {1890, 105}}},
      {"stretched with a margin",
       {1280, 720},
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -40},
       {{20, 20}, {1260, 700}}},
      {"bar along the bottom",
       {2560, 1440},
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, 0},
       {0, 80},
       {{0, 1280}, {2560, 1440}}},
      {"taller than the reference: width and height blend",
       {1280, 1440},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 100},
       {{569.289f, 649.289f}, {710.711f, 790.711f}}},
      {"left column, offset down",
       {640, 360},
       {0, 0},
       {0, 1},
       {0, 0.5f},
       {10, 20},
       {60, 0},
       {{5, 10}, {35, 370}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case, so no canvas of an earlier case takes part.
    testing_support::TestEngine t;
    auto& canvas = t.world().create("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& item = t.world().create("Item", &canvas);
    auto* rt = item.addComponent<engine::RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.size;
    auto* ui = t->subsystem<engine::UiSystem>();
    ui->setScreenSize(c.window);
    const engine::UiNode* node = ui->layout().find(item);
    ASSERT_NE(node, nullptr);
    // The tolerance covers the blended case, whose expected values are rounded to three decimals.
    EXPECT_NEAR(node->rect.min.x, c.expected.min.x, 1e-2f);
    EXPECT_NEAR(node->rect.min.y, c.expected.min.y, 1e-2f);
    EXPECT_NEAR(node->rect.max.x, c.expected.max.x, 1e-2f);
    EXPECT_NEAR(node->rect.max.y, c.expected.max.y, 1e-2f);
  }
}

// The panel grows about its centre (640,360) to 300 x 150. The child's offset of 10 and size of 20
// grow by the same 1.5, to 15 and 30, measured from the panel's scaled corner (490,285).
TEST(UiLayout, AScaledPanelScalesItsChildrenAboutItsPivotAndHiddenOnesAreLeftOut) {
  testing_support::TestEngine t;
  auto& canvas = t.world().create("Canvas");
  canvas.addComponent<engine::Canvas>();
  auto& panel = t.world().create("Panel", &canvas);
  panel.addComponent<engine::RectTransform>()->sizeDelta = {200, 100};  // (540,310)-(740,410)
  panel.transform().setLocalScale({1.5f, 1.5f, 1});
  auto& child = t.world().create("Child", &panel);
  auto* rt = child.addComponent<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->anchoredPosition = {10, 10};
  rt->sizeDelta = {20, 20};
  auto& hidden = t.world().create("Hidden", &panel);
  hidden.setActive(false);
  auto& shrunk = t.world().create("Shrunk", &panel);  // a closed dialog scaled to zero height
  shrunk.addComponent<engine::RectTransform>()->sizeDelta = {50, 50};
  shrunk.transform().setLocalScale({1, 0, 1});
  // Active and unscaled itself; it drops out only because its parent has no height.
  auto& insideShrunk = t.world().create("Inside", &shrunk);

  auto* ui = t->subsystem<engine::UiSystem>();
  const auto& layout = ui->layout();
  const engine::UiNode* p = layout.find(panel);
  const engine::UiNode* c = layout.find(child);
  ASSERT_TRUE(p && c);
  EXPECT_EQ(p->rect, (Rect{{490, 285}, {790, 435}}));
  EXPECT_EQ(c->rect, (Rect{{505, 300}, {535, 330}}));
  EXPECT_FLOAT_EQ(c->unit, 1.5f);
  EXPECT_EQ(layout.find(hidden), nullptr);
  EXPECT_EQ(layout.find(shrunk), nullptr) << "nothing left to draw or press";
  EXPECT_EQ(layout.find(insideShrunk), nullptr);
}

TEST(UiLayout, CanvasesStackBySortOrder) {
  testing_support::TestEngine t;
  // The canvas to be listed last is created first, so creation order alone would fail the test.
  auto& front = t.world().create("Front");
  front.addComponent<engine::Canvas>()->sortOrder = 5;
  auto& back = t.world().create("Back");
  back.addComponent<engine::Canvas>();
  auto* ui = t->subsystem<engine::UiSystem>();
  const auto& nodes = ui->layout().nodes();
  // Nodes run from back to front, and a canvas without children adds one node of its own.
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0].object, &back);
  EXPECT_EQ(nodes[1].object, &front);
}

}  // namespace
