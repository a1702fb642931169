// A health bar kept over a point of the world by ScreenAnchor, with a camera
// at the origin looking along +z.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenAnchor.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

TEST(ScreenAnchor, FollowsItsTargetOnScreenAndLeavesItWhenOutOfView) {
  testing_support::TestEngine engine;
  engine.world().create("Camera").addComponent<Camera>();
  SceneObject& target = engine.world().create("Robot");
  SceneObject& bar = engine.world().create("Bar");
  auto* rect = bar.addComponent<RectTransform>();
  auto* anchor = bar.addComponent<ScreenAnchor>();
  anchor->target = &target;
  anchor->offset = {0, 0, 0};
  struct Case {
    Vec3 at;
    bool onScreen;
    Vec2 anchorIfOn;
  };
  const Case cases[] = {
      {{0, 0, 10}, true, {0.5f, 0.5f}},  // straight ahead: the middle of the screen
      {{0, 0, -10}, false, {}},          // behind the camera
      {{0, 0, 200}, false, {}},          // beyond maxDistance
  };
  for (const Case& c : cases) {
    target.transform().setPosition(c.at);
    engine.step(1);
    if (c.onScreen) {
      EXPECT_NEAR(rect->anchorMin.x, c.anchorIfOn.x, 1e-3f);
      EXPECT_NEAR(rect->anchorMin.y, c.anchorIfOn.y, 1e-3f);
    } else {
      EXPECT_LT(rect->anchorMin.x, 0) << "off the screen";
    }
    EXPECT_EQ(rect->anchorMin, rect->anchorMax);
  }
  target.transform().setPosition({3, 0, 10});
  engine.step(1);
  EXPECT_GT(rect->anchorMin.x, 0.5f) << "a target to the right shows to the right";
  engine.world().destroy(target);
  engine.step(2);
  EXPECT_LT(rect->anchorMin.x, 0) << "no target: off the screen";
}

}  // namespace
