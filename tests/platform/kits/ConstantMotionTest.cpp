/*
 * Runs ConstantMotion for a known number of steps and compares where the object ends up and which
 * way it faces. Sixty steps make one second, so units per second and degrees per second can be
 * read straight off the result. The engine is made without its subsystems, as the component works
 * with just a world and the clock.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/kits/ConstantMotion.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Loose enough for the rounding gathered over 60 steps.
bool near(const Vec3& a, const Vec3& b) {
  return glm::distance(a, b) < 1e-3f;
}

// Objects start turned 90 degrees to the right, so their own +Z is the world's +X.
TEST(ConstantMotion, MovesAndTurnsAtItsRatesInEitherSpace) {
  using Space = ConstantMotion::Space;
  struct Case {
    const char* name;
    Vec3 velocity, angularVelocity;
    Space translation, rotation;
    Vec3 position, forward;  // after one second
  };
  // Yaw adds to the starting 90 degrees: 180 in all, which faces (0, 0, -1). Pitching by -90 about
  // the object's own X lifts forward to +Y. About the world's X nothing changes, because forward
  // already lies along that axis, and this tells the two spaces apart.
  const Case cases[] = {
      {"move in own axes", {0, 0, 2}, {0, 0, 0}, Space::Self, Space::Self, {2, 0, 0}, {1, 0, 0}},
      {"move in world axes", {0, 0, 2}, {0, 0, 0}, Space::World, Space::Self, {0, 0, 2}, {1, 0, 0}},
      {"yaw", {0, 0, 0}, {0, 90, 0}, Space::Self, Space::Self, {0, 0, 0}, {0, 0, -1}},
      {"pitch in own axes", {0, 0, 0}, {-90, 0, 0}, Space::Self, Space::Self, {0, 0, 0}, {0, 1, 0}},
      {"pitch in world axes",
       {0, 0, 0},
       {90, 0, 0},
       Space::Self,
       Space::World,
       {0, 0, 0},
       {1, 0, 0}},
  };
  for (const Case& c : cases) {
    TestEngine engine{{.withSubsystems = false}};
    SceneObject& o = engine.world().create("o");
    o.transform().setEulerAngles({0, 90, 0});
    auto* m = o.addComponent<ConstantMotion>();
    m->velocity = c.velocity;
    m->angularVelocity = c.angularVelocity;
    m->translationSpace = c.translation;
    m->rotationSpace = c.rotation;
    engine.step(60);
    EXPECT_TRUE(near(o.transform().position(), c.position)) << c.name;
    EXPECT_TRUE(near(o.transform().forward(), c.forward)) << c.name;
  }
}

// A wheel on a car turned across the world turns about its own axle.
TEST(ConstantMotion, AChildTurnsAboutItsOwnAxesUnderATurnedParent) {
  TestEngine engine{{.withSubsystems = false}};
  SceneObject& car = engine.world().create("car");
  car.transform().setEulerAngles({0, 90, 0});
  SceneObject& wheel = engine.world().create("wheel", &car);
  wheel.transform().setLocalEulerAngles({0, 0, 90});  // its own +Y is the axle
  // Taken before the component is added, to compare with after the turn. The roll puts the wheel's
  // +Y on the car's -X, and the car's yaw carries that to the world's +Z.
  const Vec3 axle = wheel.transform().up();
  wheel.addComponent<ConstantMotion>()->angularVelocity = {0, 90, 0};
  engine.step(60);
  EXPECT_TRUE(near(axle, {0, 0, 1}));
  EXPECT_TRUE(near(wheel.transform().up(), axle));
  EXPECT_TRUE(near(wheel.transform().forward(), {0, 1, 0}))
      << "a quarter turn about the axle takes the car's forward (+X) up";
}

TEST(ConstantMotion, StandsStillWhenDisabledOrAtTimeScaleZero) {
  TestEngine engine{{.withSubsystems = false}};
  SceneObject& o = engine.world().create("wheel");
  auto* m = o.addComponent<ConstantMotion>();
  m->velocity = {1, 0, 0};
  engine.step(30);
  // 30 steps at 1 unit per second give x = 0.5, and neither pause may add to it.
  m->setEnabled(false);
  engine.step(60);
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f);
  // Enabled again first, so that only the time scale can be holding it still.
  m->setEnabled(true);
  engine->clock().setTimeScale(0);
  engine.step(60);
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f);
}

}  // namespace
