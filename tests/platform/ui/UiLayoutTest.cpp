/*
 * Checks the pixel rectangles that the UI layout computes from anchors, pivots, offsets, scale,
 * canvas order and screen areas. The tests build small canvases in a test engine, change the
 * window size where it matters, and then ask the UI system for its layout, whose nodes are looked
 * up by scene object. Rectangles are in window pixels with y growing downwards, while offsets and
 * sizes are in canvas units, so expected values depend on the scale from 1280 x 720 to the window.
 * Where no window size is set, the expected figures are those of a 1280 x 720 window.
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
  // Anchors and pivot are fractions with (0, 0) at the top left; position and size are canvas
  // units. The size is added to the span between the anchors, so on a stretched axis 0 fills the
  // span and -40 around a centred pivot leaves 20 on each side.
  Vec2 anchorMin, anchorMax, pivot, position, size;
  Rect expected;
};

TEST(UiLayout, AnchoredRectsFollowTheWindow) {
  // In the top right case 1920 x 1080 gives a scale of 1.5. Anchor (1, 0) is pixel (1920, 0), and
  // the offset (-20, 20) puts the pivot at (1890, 30). The size becomes 150 x 75 and hangs left
  // and down from there, to 1740 and 105. At 1280 x 1440 the two axis ratios are 1 and 2 and the
  // scale is their geometric mean, about 1.414, so the box reaches 70.711 pixels either side of
  // (640, 720).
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
    // A new engine for each case keeps the canvas and window size of one case out of the next.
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
    // The size has to be set before the layout is read, because both the anchor points and the
    // unit scale derive from it.
    ui->setScreenSize(c.window);
    const engine::UiNode* node = ui->layout().find(item);
    ASSERT_NE(node, nullptr);
    // The tolerance covers the blended case, whose expected edges are irrational numbers rounded
    // to three decimals.
    EXPECT_NEAR(node->rect.min.x, c.expected.min.x, 1e-2f);
    EXPECT_NEAR(node->rect.min.y, c.expected.min.y, 1e-2f);
    EXPECT_NEAR(node->rect.max.x, c.expected.max.x, 1e-2f);
    EXPECT_NEAR(node->rect.max.y, c.expected.max.y, 1e-2f);
  }
}

TEST(UiLayout, AScaledPanelScalesItsChildrenAboutItsPivotAndHiddenOnesAreLeftOut) {
  testing_support::TestEngine t;
  auto& canvas = t.world().create("Canvas");
  canvas.addComponent<engine::Canvas>();
  auto& panel = t.world().create("Panel", &canvas);
  panel.addComponent<engine::RectTransform>()->sizeDelta = {200, 100};  // (540,310)-(740,410)
  // The panel grows about its pivot, the centre (640, 360): 200 x 100 becomes 300 x 150, which
  // gives (490, 285)-(790, 435).
  panel.transform().setLocalScale({1.5f, 1.5f, 1});
  auto& child = t.world().create("Child", &panel);
  auto* rt = child.addComponent<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  // The parent's scale applies to offset and size alike: 10 units become 15 pixels from the
  // panel's scaled corner, giving (505, 300), and 20 units become 30 pixels.
  rt->anchoredPosition = {10, 10};
  rt->sizeDelta = {20, 20};
  auto& hidden = t.world().create("Hidden", &panel);
  hidden.setActive(false);
  auto& shrunk = t.world().create("Shrunk", &panel);  // a closed dialog scaled to zero height
  shrunk.addComponent<engine::RectTransform>()->sizeDelta = {50, 50};
  // One zero axis is enough to drop the object and what is under it, although its width is still
  // 50.
  shrunk.transform().setLocalScale({1, 0, 1});
  auto& insideShrunk = t.world().create("Inside", &shrunk);

  auto* ui = t->subsystem<engine::UiSystem>();
  const auto& layout = ui->layout();
  const engine::UiNode* p = layout.find(panel);
  const engine::UiNode* c = layout.find(child);
  ASSERT_TRUE(p && c);
  EXPECT_EQ(p->rect, (Rect{{490, 285}, {790, 435}}));
  EXPECT_EQ(c->rect, (Rect{{505, 300}, {535, 330}}));
  // The unit is the number of pixels per canvas unit at this node, the parent's scale included.
  EXPECT_FLOAT_EQ(c->unit, 1.5f);
  EXPECT_EQ(layout.find(hidden), nullptr);
  EXPECT_EQ(layout.find(shrunk), nullptr) << "nothing left to draw or press";
  EXPECT_EQ(layout.find(insideShrunk), nullptr);
}

TEST(UiLayout, CanvasesStackBySortOrder) {
  testing_support::TestEngine t;
  // The front canvas is created first, so creation order alone would give the opposite of the
  // order expected below.
  auto& front = t.world().create("Front");
  front.addComponent<engine::Canvas>()->sortOrder = 5;
  auto& back = t.world().create("Back");
  back.addComponent<engine::Canvas>();
  auto* ui = t->subsystem<engine::UiSystem>();
  const auto& nodes = ui->layout().nodes();
  // A canvas has a node of its own even when it has no children. Nodes are listed from back to
  // front.
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0].object, &back);
  EXPECT_EQ(nodes[1].object, &front);
}

// A notch at the left, a home bar at the bottom and a banner's band at the top, on a 2560 x 1440
// window (two pixels per default canvas unit).
TEST(UiLayout, CanvasesKeepToTheirAreaAndBleedingBackgroundsReachTheScreensEdges) {
  testing_support::TestEngine t;
  auto* ui = t->subsystem<engine::UiSystem>();
  ui->setScreenSize({2560, 1440});
  // The insets are in pixels, the third from the bottom and the fourth from the left, as the safe
  // rectangle below shows.
  ui->setSafeAreaInsets({0, 0, 40, 100});
  // The address of this variable identifies the reservation, so it must stay the same until the
  // band is released.
  const int owner = 0;
  // Bands are in canvas units, unlike the insets: 50 at the top take 100 pixels here.
  ui->reserveBands(&owner, {50, 0, 0, 0});
  const Rect safe{{100, 0}, {2560, 1400}};
  const Rect clear{{100, 100}, {2560, 1400}};

  struct AreaCase {
    const char* name;
    engine::Canvas::Area area;
    Rect expected;  // where a corner box at the top left lands
  };
  const AreaCase cases[] = {
      {"the whole screen", engine::Canvas::Area::Screen, {{0, 0}, {20, 20}}},
      {"the safe area", engine::Canvas::Area::SafeArea, {{100, 0}, {120, 20}}},
      {"the clear area", engine::Canvas::Area::ClearArea, {{100, 100}, {120, 120}}},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto& canvas = t.world().create("Canvas");
    canvas.addComponent<engine::Canvas>()->area = c.area;
    auto& corner = t.world().create("Corner", &canvas);
    auto* rt = corner.addComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = {10, 10};
    EXPECT_EQ(ui->layout().find(corner)->rect, c.expected);
    // Each case removes its canvas at once, so that the layout checked next holds only its own.
    t.world().destroyImmediate(canvas);
  }
  EXPECT_EQ(ui->areas().safe, safe);
  EXPECT_EQ(ui->areas().clear, clear);

  auto& canvas = t.world().create("Canvas");
  canvas.addComponent<engine::Canvas>()->area = engine::Canvas::Area::ClearArea;
  auto& shade = t.world().create("Shade", &canvas);  // fills, bleeding
  auto* fill = shade.addComponent<engine::RectTransform>();
  fill->anchorMin = {0, 0};
  fill->anchorMax = {1, 1};
  fill->sizeDelta = {0, 0};
  fill->bleed = true;
  // The card's centre is that of the clear area, (1330, 750), and not that of the bleeding shade,
  // (1280, 720).
  auto& card = t.world().create("Card", &shade);  // centred in it
  card.addComponent<engine::RectTransform>()->sizeDelta = {100, 100};
  auto& bar = t.world().create("Bar", &canvas);  // a top bar, 60 high, not bleeding
  auto* barRt = bar.addComponent<engine::RectTransform>();
  barRt->anchorMin = {0, 0};
  barRt->anchorMax = {1, 0};
  barRt->pivot = {0.5f, 0};
  barRt->sizeDelta = {0, 60};
  // Only edges that lie on the canvas area's edge are carried out to the screen's. The top and
  // left go from 100 to 0, while the bottom stays at 220, inside the area.
  auto& backdrop = t.world().create("Backdrop", &bar);  // fills the bar, bleeding
  auto* backdropRt = backdrop.addComponent<engine::RectTransform>();
  backdropRt->anchorMin = {0, 0};
  backdropRt->anchorMax = {1, 1};
  backdropRt->sizeDelta = {0, 0};
  backdropRt->bleed = true;
  auto& mark = t.world().create("Mark", &canvas);  // a bleeding point at the centre
  auto* markRt = mark.addComponent<engine::RectTransform>();
  markRt->sizeDelta = {10, 10};
  markRt->bleed = true;

  const auto& layout = ui->layout();
  EXPECT_EQ(layout.find(shade)->rect, (Rect{{0, 0}, {2560, 1440}}));
  EXPECT_EQ(layout.find(card)->rect.center(), clear.center()) << "its children keep to the area";
  EXPECT_EQ(layout.find(bar)->rect, (Rect{{100, 100}, {2560, 220}}));
  EXPECT_EQ(layout.find(backdrop)->rect, (Rect{{0, 0}, {2560, 220}}))
      << "up behind the band and the notch, down to the bar's own edge";
  EXPECT_EQ(layout.find(mark)->rect.center(), Vec2(1280, 720)) << "the screen's centre";

  // Empty bands under the same key give the reservation back, and the clear area equals the safe
  // area again.
  ui->reserveBands(&owner, {});
  EXPECT_EQ(ui->areas().clear, safe) << "released";
}

}  // namespace
