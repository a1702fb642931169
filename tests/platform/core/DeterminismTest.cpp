/*
 * Compares hashes of whole worlds after seeded random runs, then checks the angle and transform
 * arithmetic against known directions. The runs draw their numbers from the engine's own
 * generator, so equal seeds have to give equal worlds.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/StateHash.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Wanders at random and spawns copies of itself now and then.
class Wanderer : public Component {
 public:
  void update() override {
    Random& r = engine().random();
    // Braces evaluate their items left to right, so the x draw comes before the z draw; the order
    // of draws is part of the result.
    transform().translate({r.range(-1.0f, 1.0f) * engine().clock().deltaTime(), 0,
                           r.range(0.0f, 2.0f) * engine().clock().deltaTime()});
    transform().rotate({0, r.range(-90.0f, 90.0f) * engine().clock().deltaTime(), 0});
    // The draw stands before the size test, so a number is used up even when the world is full.
    if (r.range(0, 100) == 0 && engine().world().objectCount() < 64)
      engine().world().create("spawn").addComponent<Wanderer>();
    if (r.range(0, 200) == 0) object().setActive(false);
  }
};

uint64_t scriptedRun(uint64_t seed) {
  TestEngine engine{{.seed = seed, .withSubsystems = false}};
  for (int i = 0; i < 8; ++i)
    engine.world().create("w" + std::to_string(i)).addComponent<Wanderer>();
  engine.advance(5);
  engine->clock().setTimeScale(0.5f);
  engine.advance(5);
  return stateHash(engine.world());
}

TEST(DeterminismTest, SameSeedSameStateDifferentSeedDifferentState) {
  const uint64_t a = scriptedRun(7);
  EXPECT_EQ(a, scriptedRun(7));
  EXPECT_NE(a, scriptedRun(8));
}

TEST(EulerTest, RoundTripsAndFollowsAxes) {
  struct Case {
    Vec3 euler;
    Vec3 forward;
  };
  // Yaw 90 turns forward from +z to +x and a positive pitch looks down. For {30, 45, 0}, x and z
  // are cos 30 * sin 45 = 0.6124 and y is -sin 30 = -0.5.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}},    {{0, 90, 0}, {1, 0, 0}},  {{0, 180, 0}, {0, 0, -1}},
      {{0, 270, 0}, {-1, 0, 0}}, {{90, 0, 0}, {0, -1, 0}}, {{30, 45, 0}, {0.6124f, -0.5f, 0.6124f}},
  };
  for (const Case& c : cases) {
    const Quat q = eulerToQuat(c.euler);
    EXPECT_NEAR(glm::distance(q * kForward, c.forward), 0, 1e-3) << c.euler.x << "," << c.euler.y;
    // Directions are compared, not angles: at pitch 90 different yaw and roll pairs give the same
    // rotation.
    const Vec3 back = quatToEuler(q);
    EXPECT_NEAR(glm::distance(eulerToQuat(back) * kForward, c.forward), 0, 1e-3);
  }
  // Angles come back within one positive turn: -10 as 350, 370 as 10.
  EXPECT_NEAR(quatToEuler(eulerToQuat({-10, 370, 5})).x, 350, 1e-3);
  EXPECT_NEAR(quatToEuler(eulerToQuat({-10, 370, 5})).y, 10, 1e-3);
}

TEST(TransformTest, RotateAroundAndLookAt) {
  TestEngine engine{{.withSubsystems = false}};
  Transform& t = engine.world().create("t").transform();
  t.setPosition({10, 0, 0});
  t.rotateAround({0, 0, 0}, kUp, 90);
  EXPECT_NEAR(glm::distance(t.position(), Vec3(0, 0, -10)), 0, 1e-4);
  t.lookAt({0, 0, 0});
  EXPECT_NEAR(glm::distance(t.forward(), Vec3(0, 0, 1)), 0, 1e-4);
  t.translate({0, 0, 2});
  EXPECT_NEAR(glm::distance(t.position(), Vec3(0, 0, -8)), 0, 1e-4);
  t.translate({1, 0, 0}, true);
  EXPECT_NEAR(glm::distance(t.position(), Vec3(1, 0, -8)), 0, 1e-4);
}

}  // namespace
