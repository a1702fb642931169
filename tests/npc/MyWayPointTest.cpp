/*
 * Walks a waypoint follower round a square of four points and checks its target number, its
 * position and whether it is still going. The order of the points under the path gives them their
 * numbers, and the number held by the walker is the point it is heading for. Each test builds its
 * own path and walker, then steps frames until a point is reached.
 */
#include <gtest/gtest.h>

#include <set>

#include "npc/MyWayPoint.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

// Four points on a square of side 10, and a walker at the origin.
class MyWayPointTest : public ::testing::Test {
 protected:
  MyWayPoint& walker(bool reverse, bool rand = false) {
    SceneObject& path = engine.world().create("Path");
    const Vec3 points[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    // Created in order, so child i of the path is point i.
    for (int i = 0; i < 4; ++i)
      engine.world().create("P" + std::to_string(i), &path).transform().setPosition(points[i]);
    SceneObject& o = engine.world().create("Walker");
    auto* w = o.addComponent<MyWayPoint>();
    w->path = &path;
    w->speed = 10;
    w->minDistance = 0.3f;
    w->reverse = reverse;
    w->rand = rand;
    return *w;
  }
  Vec3 at(const MyWayPoint& w) { return w.transform().position(); }
  // The walker moves by its own transform, so the engine runs without its subsystems.
  testing_support::TestEngine engine{{.withSubsystems = false}};
};

TEST_F(MyWayPointTest, ForwardWalkerStopsAtTheLastPointForGood) {
  MyWayPoint& w = walker(false);
  engine.step();
  EXPECT_EQ(w.num, 1);  // it starts on point 0, which counts as reached
  // Three sides of 10 at speed 10 take about 3 s, so by 3.5 s the walker has arrived.
  engine.advance(3.5);
  EXPECT_FALSE(w.go);
  EXPECT_EQ(w.num, 0);
  const Vec3 end = at(w);
  EXPECT_LT(glm::distance(end, Vec3(0, 0, 10)), 0.3f);
  engine.advance(3);
  EXPECT_EQ(at(w), end);
}

TEST_F(MyWayPointTest, ReverseWalkerGoesFromTheFirstPointStraightToTheLastAndLoops) {
  MyWayPoint& w = walker(true);
  // 0.1 from point 3 and so within the 0.3 that counts as reached: the first frame already moves
  // the target on to 2.
  w.transform().setPosition({0, 0, 9.9f});  // on the last point
  engine.step();
  EXPECT_EQ(w.num, 2);
  while (w.num != 0) engine.step();  // 3 -> 2 -> 1 -> 0
  // The target becomes 0 when point 1 is reached, so the walker is near (10, 0, 0) at that moment.
  EXPECT_LT(glm::distance(at(w), Vec3(10, 0, 0)), 0.5f);
  while (w.num == 0) engine.step();
  EXPECT_LT(glm::distance(at(w), Vec3(0, 0, 0)), 0.5f);
  EXPECT_EQ(w.num, 3) << "from the first point on to the last";
  // 4 s at speed 10 is 40 units, a whole round of the square, and the walker has not stopped.
  engine.advance(4);
  EXPECT_TRUE(w.go);
}

TEST_F(MyWayPointTest, RandomWalkerChoosesAmongTheFirstWaypointsOnly) {
  MyWayPoint& w = walker(false, true);
  // The range of the random choice comes from the size of this list, not from the four points
  // under the path.
  w.waypoints = {w.path, w.path};  // two entries: points 0 and 1 only
  std::set<int> chosen;
  for (int i = 0; i < 600; ++i) {
    engine.step();
    chosen.insert(w.num);
  }
  EXPECT_EQ(chosen, (std::set<int>{0, 1}));
  EXPECT_TRUE(w.go);
}

TEST_F(MyWayPointTest, WalksFacingThePointAtItsSpeed) {
  MyWayPoint& w = walker(false);
  engine.step();
  // Half a second at speed 10 covers 5 units along the first side.
  engine.advance(0.5);
  EXPECT_NEAR(at(w).x, 5, 0.2f);
  // The dot product of two unit vectors is 1 only when they point the same way.
  EXPECT_NEAR(glm::dot(w.transform().forward(), Vec3(1, 0, 0)), 1, 1e-4);
}

}  // namespace
