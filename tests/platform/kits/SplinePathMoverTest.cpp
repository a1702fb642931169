/*
 * Moves objects along paths and compares their positions with speed times elapsed time, at the
 * mover's default speed of 5 units per second. The path comes from the mover's own points, from a
 * PathPoints component shared by several movers, or from waypoint objects. The fixture tests cover
 * pausing, stopping, disabling, looping and bad paths without subsystems. The separate step tests
 * cover how movement is spread over physics steps and frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kits/SplinePathMover.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class SplinePathMoverTest : public ::testing::Test {
 protected:
  // A mover on the straight line from x = 0 to x = 10 at 5 units per second.
  SplinePathMover& line() {
    SceneObject& o = engine.world().create("car");
    auto* m = o.addComponent<SplinePathMover>();
    // Set after addComponent, so the mover has to read its path later than its creation. At 5
    // units per second the 10 units take 2 seconds.
    m->points = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
    return *m;
  }
  float x(SplinePathMover& m) { return m.transform().position().x; }
  TestEngine engine{{.withSubsystems = false}};
};

TEST_F(SplinePathMoverTest, PausesWithoutTimeLimitAndResumes) {
  SplinePathMover& m = line();
  engine.advance(1);
  EXPECT_NEAR(x(m), 5, 0.1f);
  EXPECT_NEAR(glm::distance(m.transform().forward(), Vec3(1, 0, 0)), 0, 1e-3f);
  m.pause();
  // 30 seconds are 15 times what the whole path takes, so a pause that ran out by itself would
  // show.
  engine.advance(30);
  EXPECT_NEAR(x(m), 5, 0.1f);
  EXPECT_TRUE(m.isPaused());
  m.resume();
  engine.advance(0.5);
  EXPECT_NEAR(x(m), 7.5f, 0.1f);
}

TEST_F(SplinePathMoverTest, StopEndsTheMoveForGood) {
  SplinePathMover& m = line();
  engine.advance(0.5);
  m.pause();
  m.stop();
  const float at = x(m);
  // Neither resume() nor a disable and enable may revive a stopped move; only startMove() does. It
  // also puts the object back at x = 0 at once, as no step follows it before the check.
  m.resume();
  m.setEnabled(false);
  m.setEnabled(true);
  engine.advance(1);
  EXPECT_EQ(x(m), at);
  EXPECT_FALSE(m.isMoving());
  m.startMove();
  EXPECT_EQ(x(m), 0) << "a new move starts from the beginning";
}

TEST_F(SplinePathMoverTest, DisabledMoverHoldsAndGoesOn) {
  SplinePathMover& m = line();
  engine.advance(0.4);
  m.setEnabled(false);
  engine.advance(1);
  EXPECT_NEAR(x(m), 2, 0.1f);
  m.setEnabled(true);
  // 0.4 s before and 0.4 s after the gap give 0.8 * 5 = 4 units; the disabled second adds nothing.
  engine.advance(0.4);
  EXPECT_NEAR(x(m), 4, 0.1f);
}

TEST_F(SplinePathMoverTest, OpenPathEndsLoopGoesOn) {
  SplinePathMover& open = line();
  // One second longer than the path needs, so the mover must be held at x = 10 and not run on to
  // 15.
  engine.advance(3);
  EXPECT_NEAR(x(open), 10, 1e-3f);
  EXPECT_TRUE(open.reachedEnd());
  EXPECT_FALSE(open.isMoving());

  SceneObject& o = engine.world().create("loop");
  auto* loop = o.addComponent<SplinePathMover>();
  loop->loop = true;
  loop->points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
  // One step lets the mover take up its points before pathLength() is read.
  engine.step();
  const float length = loop->pathLength();
  // Time for one and a half laps. distanceTravelled() starts again with each lap, so it should
  // read half a length. The step above may add one frame, 5 / 60 = 0.08 units, which the tolerance
  // of 0.2 covers.
  engine.advance(length / loop->speed * 1.5);
  EXPECT_TRUE(loop->isMoving());
  EXPECT_NEAR(loop->distanceTravelled(), length / 2, 0.2f) << "half way round the second lap";
}

TEST_F(SplinePathMoverTest, SharedPathFromEachMoversOwnStart) {
  const std::vector<Vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
  auto* shared = engine.world().create("loop").addComponent<PathPoints>();
  shared->points = square;
  auto mover = [&](const char* name, int startIndex) {
    auto* m = engine.world().create(name).addComponent<SplinePathMover>();
    m->loop = true;
    m->path = shared;
    m->startIndex = startIndex;
    return m;
  };
  SplinePathMover* first = mover("first", 0);
  SplinePathMover* third = mover("third", 2);
  // 6 modulo 4 points is 2.
  SplinePathMover* wrapped = mover("wrapped", 6);  // counts round: the third point again
  auto* own = engine.world().create("own").addComponent<SplinePathMover>();
  own->loop = true;
  // The same square listed from its third point. It is the reference for third and wrapped:
  // starting a shared path at index 2 must give the same motion as owning the points in this
  // order.
  own->points = {square[2], square[3], square[0], square[1]};
  engine.step();
  EXPECT_LT(glm::distance(first->transform().position(), square[0]), 0.2f);
  EXPECT_LT(glm::distance(third->transform().position(), square[2]), 0.2f);
  EXPECT_EQ(first->pointCount(), 4u);
  // 2.3 s at 5 units per second is 11.5 units, more than one side of the square, so the movers are
  // compared beyond a corner and not just at their starts.
  engine.advance(2.3);
  const Vec3 there = own->transform().position();
  EXPECT_GT(glm::distance(there, square[2]), 5) << "it moved on";
  EXPECT_LT(glm::distance(third->transform().position(), there), 1e-4f);
  EXPECT_LT(glm::distance(wrapped->transform().position(), there), 1e-4f);
  EXPECT_GT(glm::distance(first->transform().position(), there), 5);
}

TEST_F(SplinePathMoverTest, FollowsWaypointObjectsAndReportsMissingOnes) {
  SceneObject& a = engine.world().create("a");
  SceneObject& b = engine.world().create("b");
  b.transform().setPosition({0, 0, 10});
  SceneObject& o = engine.world().create("ped");
  auto* m = o.addComponent<SplinePathMover>();
  m->waypoints = {a.ref(), b.ref()};
  engine.advance(1);
  EXPECT_NEAR(o.transform().position().z, 5, 0.1f);

  SceneObject& lost = engine.world().create("lost");
  auto* broken = lost.addComponent<SplinePathMover>();
  // The null entry is at index 1, the index the log message has to name.
  broken->waypoints = {a.ref(), nullptr};
  SceneObject& empty = engine.world().create("empty");
  empty.addComponent<SplinePathMover>();
  // Movers with a bad path report it once time runs, not when they are created, so the log is read
  // after this.
  engine.advance(1);
  EXPECT_FALSE(broken->isMoving());
  EXPECT_GE(log().find("lost (SplinePathMover): waypoints[1] is missing"), 0);
  EXPECT_GE(log().find("empty (SplinePathMover): the path needs at least 2"), 0);
  EXPECT_EQ(empty.transform().position(), Vec3(0));
}

TEST_F(SplinePathMoverTest, HoldsWhileTheTimeScaleIsZero) {
  SplinePathMover& m = line();
  engine.advance(0.4);
  engine->clock().setTimeScale(0);
  engine.advance(1);
  EXPECT_NEAR(x(m), 2, 0.1f);
}

// A kinematic car pushes what it meets by how far it moves in each physics step: that
// must not depend on how many steps a frame holds (a slow device runs two or three).
TEST(SplinePathMoverStepsTest, ABodyMovesTheSameInEveryPhysicsStepAtAnyFrameRate) {
  // Records the watched position in each physics step, where a check once per frame would see only
  // the sum of the steps. watched must be set before the engine first runs, since fixedUpdate()
  // dereferences it.
  struct StepProbe : Component {
    Transform* watched = nullptr;
    std::vector<float> xs;
    void fixedUpdate() override { xs.push_back(watched->position().x); }
  };
  for (const float frameTime : {1.0f / 60, 1.0f / 20}) {
    SCOPED_TRACE(frameTime);
    // Subsystems stay at their default here, unlike in the other tests of this file, because the
    // car has a Rigidbody.
    TestEngine engine{{.frameTime = frameTime}};
    auto* probe = engine.world().create("probe").addComponent<StepProbe>();
    SceneObject& car = engine.world().create("car");
    car.addComponent<Rigidbody>()->isKinematic = true;
    car.addComponent<BoxCollider>();
    auto* mover = car.addComponent<SplinePathMover>();
    // 50 units take 10 seconds, so the end of the path does not disturb the one second measured.
    mover->points = {{0, 0, 0}, {50, 0, 0}};
    probe->watched = &car.transform();
    engine.advance(1);
    ASSERT_GT(probe->xs.size(), 40u);
    // At 1/20 s a frame covers 0.25 units. That has to be shared evenly among the frame's steps,
    // not made in one step with the others standing still.
    const float perStep = mover->speed * engine->clock().fixedDeltaTime();
    // Starts at 2 to leave out the first difference, between samples 0 and 1, while the move is
    // getting under way.
    for (size_t i = 2; i < probe->xs.size(); ++i)
      EXPECT_NEAR(probe->xs[i] - probe->xs[i - 1], perStep, 1e-3f) << "step " << i;
  }
}

TEST(SplinePathMoverStepsTest, WithoutABodyItMovesEveryFrame) {
  TestEngine engine{{.withSubsystems = false}};
  auto* mover = engine.world().create("walker").addComponent<SplinePathMover>();
  mover->points = {{0, 0, 0}, {50, 0, 0}};
  // The first frame is left out of the measurement; after it each frame should add 5 / 60 = 0.083
  // units.
  engine.step();
  for (int frame = 0; frame < 30; ++frame) {
    const float before = mover->transform().position().x;
    engine.step();
    EXPECT_NEAR(mover->transform().position().x - before, mover->speed / 60, 1e-3f);
  }
}

}  // namespace
