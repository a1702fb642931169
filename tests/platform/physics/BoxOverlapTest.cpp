// The overlap test of trigger boxes against Bullet's own box-against-box contacts, over boxes
// placed and turned at random: wherever Bullet finds them clearly apart or clearly into each
// other, the test says the same.

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/physics/BoxOverlap.h"

namespace engine {
namespace {

// Whether Bullet's box-against-box detector finds the boxes into each other.
bool bulletTouches(const btTransform& a, const btVector3& halfA, const btTransform& b,
                   const btVector3& halfB) {
  // Keeps the smallest distance over the contact points. Bullet counts penetration as negative,
  // and the large start value stands when no point is reported, so boxes that are apart count as
  // not touching.
  struct Deepest : btDiscreteCollisionDetectorInterface::Result {
    btScalar distance = BT_LARGE_FLOAT;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar d) override {
      distance = std::min(distance, d);
    }
  };
  // The detector keeps pointers to the shapes, so both must live as long as it does.
  btBoxShape boxA(halfA), boxB(halfB);
  btBoxBoxDetector detector(&boxA, &boxB);
  btDiscreteCollisionDetectorInterface::ClosestPointInput in;
  in.m_transformA = a;
  in.m_transformB = b;
  Deepest result;
  detector.getClosestPoints(in, result, nullptr);
  return result.distance < 0;
}

TEST(BoxOverlapTest, AgreesWithBulletsContactsForTurnedBoxes) {
  // A fixed seed makes a case number in a failure stand for the same pair of boxes when the test
  // is run again.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1, 1), size(0.2f, 2.5f);
  auto pose = [&] {
    // The 0.01 keeps three zero draws from making an axis without length.
    btQuaternion turn(btVector3(unit(random), unit(random), unit(random) + 0.01f),
                      unit(random) * SIMD_PI);
    return btTransform(turn, btVector3(unit(random), unit(random), unit(random)) * 3);
  };
  // Boxes that touch with every half side 0.01 shorter are clearly into each other; boxes that
  // miss with 0.01 added are clearly apart. Pairs between the two are left out, because rounding
  // could settle them either way.
  const btVector3 slack(0.01f, 0.01f, 0.01f);
  int apart = 0, into = 0;
  for (int i = 0; i < 4000; ++i) {
    const btTransform a = pose(), b = pose();
    const btVector3 halfA(size(random), size(random), size(random));
    const btVector3 halfB(size(random), size(random), size(random));
    const bool overlap = boxesOverlap(a, halfA, b, halfB, 0);
    if (bulletTouches(a, halfA - slack, b, halfB - slack)) {
      EXPECT_TRUE(overlap) << "case " << i;
      ++into;
    } else if (!bulletTouches(a, halfA + slack, b, halfB + slack)) {
      EXPECT_FALSE(overlap) << "case " << i;
      ++apart;
    }
  }
  // Guards against draws that fall nearly all on one side, which would leave the other answer
  // untested.
  EXPECT_GT(apart, 500);
  EXPECT_GT(into, 500);
}

TEST(BoxOverlapTest, BoxesWithinTheToleranceTouch) {
  const btVector3 half(1, 1, 1);
  const btTransform a = btTransform::getIdentity();
  // The facing sides lie at x = 1 and x = 1.004. The gap of 0.004 is too wide for a tolerance of 0
  // but within 0.005.
  const btTransform b(btQuaternion::getIdentity(), btVector3(2.004f, 0, 0));
  EXPECT_FALSE(boxesOverlap(a, half, b, half, 0));
  EXPECT_TRUE(boxesOverlap(a, half, b, half, 0.005f));
}

}  // namespace
}  // namespace engine
