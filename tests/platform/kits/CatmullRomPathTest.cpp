/*
 * Checks a smooth path through given points that is read by distance travelled along it. build
 * must succeed first; pointAt and tangentAt then take distances, which an open path clamps and a
 * closed one wraps.
 */
#include <gtest/gtest.h>

#include "platform/kits/CatmullRomPath.h"

using namespace engine;

namespace {

TEST(CatmullRomPath, StraightPointsGiveTheirExactLength) {
  CatmullRomPath path;
  ASSERT_TRUE(path.build({{0, 0, 0}, {4, 0, 0}, {10, 0, 0}}, false));
  EXPECT_NEAR(path.length(), 10, 1e-3f);
  EXPECT_NEAR(glm::distance(path.pointAt(7), Vec3(7, 0, 0)), 0, 1e-3f);
  EXPECT_EQ(path.pointAt(-3), Vec3(0, 0, 0)) << "clamped before the start";
  EXPECT_NEAR(glm::distance(path.pointAt(99), Vec3(10, 0, 0)), 0, 1e-4f) << "and past the end";
  EXPECT_NEAR(glm::distance(path.tangentAt(10), Vec3(1, 0, 0)), 0, 1e-3f);
}

TEST(CatmullRomPath, ClosedCurvePassesEveryPointAndWraps) {
  const std::vector<Vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
  CatmullRomPath path;
  ASSERT_TRUE(path.build(square, true));
  // The straight sides add up to 40, so the bounds allow the curve 10% either way.
  EXPECT_GT(path.length(), 36.0f) << "a smooth loop through the corners";
  EXPECT_LT(path.length(), 44.0f);
  for (const Vec3& corner : square) {
    float nearest = 1e9f;
    // Samples lie 0.05 apart, so one falls within about 0.025 of any point on the curve, inside
    // the 0.05 allowed.
    for (float d = 0; d < path.length(); d += 0.05f)
      nearest = std::min(nearest, glm::distance(path.pointAt(d), corner));
    EXPECT_LT(nearest, 0.05f);
  }
  EXPECT_NEAR(glm::distance(path.pointAt(path.length() + 2), path.pointAt(2)), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(path.pointAt(-2), path.pointAt(path.length() - 2)), 0, 1e-3f);
}

TEST(CatmullRomPath, NeedsTwoDistinctPoints) {
  CatmullRomPath path;
  EXPECT_FALSE(path.build({}, false));
  // Two equal points leave no length to travel, so build refuses even a closed path.
  EXPECT_FALSE(path.build({{1, 2, 3}, {1, 2, 3}}, true));
  EXPECT_EQ(path.length(), 0);
  EXPECT_TRUE(path.build({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}}, false)) << "a repeat counts once";
  EXPECT_NEAR(path.length(), 5, 1e-3f);
}

}  // namespace
