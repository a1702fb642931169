// The IK pass: hand goals through the two-bone solver and the look-at, set by
// a component in onAnimatorIK and forgotten by the next pass.

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Tests change the public fields between steps, and the next pass hands them to the animator.
// Goals last for one pass only, so they are set again each time.
class Reacher : public Component {
 public:
  bool reach = true;
  Vec3 goal{0};
  Quat goalRotation{1, 0, 0, 0};
  float rotationWeight = 0;
  bool look = false;
  Vec3 lookPoint{0};
  int passes = 0;
  void onAnimatorIK(int layer) override {
    EXPECT_EQ(layer, 0);
    ++passes;
    auto* a = getComponent<Animator>();
    // With reach off nothing is set at all, which lets a test see the arm return to its animation.
    if (reach) {
      a->setIKPositionWeight(IKGoal::RightHand, 1);
      a->setIKPosition(IKGoal::RightHand, goal);
      a->setIKRotationWeight(IKGoal::RightHand, rotationWeight);
      a->setIKRotation(IKGoal::RightHand, goalRotation);
    }
    if (look) {
      // With these weights the chest stays still and the head turns at most 90 degrees from the
      // front; the look-at test depends on both.
      a->setLookAtWeight(1, 0, 1, 0, 0.5f);
      a->setLookAtPosition(lookPoint);
    }
  }
};

class IKTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& hero = engine.world().create("Hero");
    // The hero stands away from the origin and is turned by 30 degrees, so a result that mixed up
    // local and world space would miss its goal.
    hero.transform().setPosition({2, 0, -1});
    hero.transform().setEulerAngles({0, 30, 0});
    hero.setActive(false);
    anim = hero.addComponent<Animator>();
    anim->humanoid = true;
    reacher = hero.addComponent<Reacher>();
    hero.setActive(true);
    shoulder = anim->boneTransform(HumanBone::RightUpperArm);
    elbow = anim->boneTransform(HumanBone::RightLowerArm);
    hand = anim->boneTransform(HumanBone::RightHand);
  }
  // The farthest the hand can get from the shoulder joint, with the elbow straight.
  float armLength() const {
    return humanBoneLength(HumanBone::RightUpperArm) + humanBoneLength(HumanBone::RightLowerArm);
  }

  TestEngine engine;
  Animator* anim = nullptr;
  Reacher* reacher = nullptr;
  Transform *shoulder = nullptr, *elbow = nullptr, *hand = nullptr;
};

TEST_F(IKTest, HandReachesAGoalWithinReachAndTheElbowBends) {
  // Read once, as the arm turns about this joint without moving it. The longest offset below is
  // about 0.42, within the arm's reach.
  const Vec3 s = shoulder->position();
  for (Vec3 offset : {Vec3(0.1f, -0.2f, 0.35f), Vec3(0.3f, 0.2f, 0.1f), Vec3(-0.2f, 0, 0.3f)}) {
    reacher->goal = s + offset;
    engine.step(1);
    EXPECT_LT(glm::distance(hand->position(), reacher->goal), 1e-3f)
        << offset.x << offset.y << offset.z;
    // The solver may only turn the bones. Reaching the goal by stretching the arm would pass the
    // check above but fail here.
    EXPECT_NEAR(glm::distance(shoulder->position(), elbow->position()),
                humanBoneLength(HumanBone::RightUpperArm), 1e-4f)
        << "bones keep their length";
  }
  const Vec3 elbowDir = glm::normalize(elbow->position() - shoulder->position());
  const Vec3 goalDir = glm::normalize(reacher->goal - shoulder->position());
  // Upper arm and goal lie on one line when the arm is straight, with a dot product of 1; below
  // 0.99 they are at least 8 degrees apart.
  EXPECT_LT(glm::dot(elbowDir, goalDir), 0.99f) << "a goal within reach bends the arm";
}

TEST_F(IKTest, GoalOutOfReachStraightensTheArmTowardsIt) {
  // About 2.7 from the shoulder, far more than an arm's length.
  reacher->goal = shoulder->position() + Vec3(1.5f, 1.0f, 2.0f);
  engine.step(1);
  const Vec3 s = shoulder->position();
  const Vec3 dir = glm::normalize(reacher->goal - s);
  // The hand should stop on the line from shoulder to goal, at the arm's full length.
  EXPECT_LT(glm::distance(hand->position(), s + dir * armLength()), 1e-3f);
  EXPECT_GT(glm::dot(glm::normalize(elbow->position() - s), dir), 0.9999f) << "the arm is straight";
}

TEST_F(IKTest, HandRotationGoalAndGoalsLastOnePass) {
  const Vec3 rest = hand->position();
  reacher->goal = shoulder->position() + Vec3(0.1f, -0.1f, 0.3f);
  reacher->goalRotation = eulerToQuat({0, 90, 45});
  reacher->rotationWeight = 1;
  engine.step(1);
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_GT(std::abs(glm::dot(hand->rotation(), reacher->goalRotation)), 0.9999f);
  reacher->reach = false;
  engine.step(1);
  // No graph is set, so the arm returns to the rest pose recorded at the start.
  EXPECT_LT(glm::distance(hand->position(), rest), 1e-4f)
      << "with no goal the hand follows the animation";
  EXPECT_EQ(anim->ikGoal(IKGoal::RightHand).positionWeight, 0);
}

TEST_F(IKTest, HeadLooksAtThePointWithinTheClamp) {
  reacher->reach = false;
  reacher->look = true;
  Transform* head = anim->boneTransform(HumanBone::Head);
  const Vec3 forward = anim->transform().forward();
  const Vec3 right = anim->transform().right();
  // Adding two perpendicular unit vectors gives the diagonal between them, well inside the limit
  // of 90 degrees.
  reacher->lookPoint =
      head->position() + 3.0f * glm::normalize(forward + right);  // 45 degrees right
  engine.step(1);
  EXPECT_GT(glm::dot(head->forward(), glm::normalize(reacher->lookPoint - head->position())),
            0.9999f);
  EXPECT_GT(glm::dot(anim->boneTransform(HumanBone::Chest)->forward(), forward), 0.9999f)
      << "body weight 0 keeps the chest";
  // The small share of right settles which way to turn; for a point exactly behind, left and right
  // would be equally near.
  reacher->lookPoint =
      head->position() - 3.0f * forward + 0.01f * right;  // behind: clamped at 90 degrees
  engine.step(1);
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(head->forward(), forward))), 90, 0.5f);
}

TEST_F(IKTest, TimeScaleZeroRunsNoPass) {
  reacher->goal = shoulder->position() + Vec3(0, 0, 0.4f);
  engine.step(1);
  engine->clock().setTimeScale(0);
  engine.step(5);
  // The one pass comes from the step before the pause.
  EXPECT_EQ(reacher->passes, 1);
}

}  // namespace
