// What every menu screen shares: it comes in from black without holding up a
// touch, and each of its buttons is a touch-sized target (48 dp: 96 units at
// 1280 x 720) with the focus able to reach it.

#include "menus/MenuFixture.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

using MenuScreensTest = MenuFixture;

namespace {
const char* const kScenes[] = {"MainMenu", "LevelSelection", "CharacterSelection",
                               "VehicleSelection", "Selection"};
}

TEST_F(MenuScreensTest, EveryScreenComesInFromBlackQuickly) {
  for (const char* scene : kScenes) {
    engine.load(scene);
    auto& overlay = component<engine::Image>("Reveal/Overlay");
    EXPECT_GT(overlay.color.a, 0.9f) << scene;
    EXPECT_FALSE(overlay.raycastTarget) << scene << ": touches pass through it";
    engine.advance(0.4);
    EXPECT_EQ(overlay.color.a, 0.0f) << scene;
  }
}

TEST_F(MenuScreensTest, EveryShownButtonIsTouchSizedAndReachableByTheFocus) {
  auto& ui = *engine->subsystem<engine::UiSystem>();
  ui.setScreenSize({1280, 720});
  for (const char* scene : kScenes) {
    engine.load(scene);
    int buttons = 0;
    for (const engine::UiNode& node : ui.layout().nodes())
      for (engine::Button* b : node.object->getComponents<engine::Button>()) {
        if (!b->clickable()) continue;
        ++buttons;
        const engine::Vec2 size = node.rect.size();
        EXPECT_GE(std::min(size.x, size.y), 96.0f) << scene << ": " << node.object->path();
        EXPECT_TRUE(engine::FocusNavigator::reachable(*b, ui.layout()))
            << scene << ": " << node.object->path();
      }
    EXPECT_GE(buttons, 3) << scene;
  }
}
