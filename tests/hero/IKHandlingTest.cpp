/*
 * Checks that the right hand is pulled to a target object by a weight. The fixture poses a
 * humanoid hero for one step and records where the animation leaves the hand. Each test then sets
 * the target or the weight, steps the engine and compares the hand with the target or with that
 * recorded pose.
 */
#include <gtest/gtest.h>

#include "hero/IKHandling.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

class IKHandlingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept inactive while being assembled, so the humanoid flag is set before the components
    // become active.
    hero.setActive(false);
    anim = hero.addComponent<Animator>();
    anim->humanoid = true;
    ik = hero.addComponent<IKHandling>();
    hero.setActive(true);
    hand = anim->boneTransform(HumanBone::RightHand);
    shoulder = anim->boneTransform(HumanBone::RightUpperArm);
    engine.step(1);
    restHand = hand->position();
    // About 0.39 from the shoulder, near enough for the arm to reach.
    target.transform().setPosition(shoulder->position() + Vec3(0.15f, 0.1f, 0.35f));
  }

  testing_support::TestEngine engine;
  // These initialisers use the engine, so it must stay declared above them.
  SceneObject& hero = engine.world().create("Hero");
  SceneObject& target = engine.world().create("Target");
  Animator* anim = nullptr;
  IKHandling* ik = nullptr;
  Transform *hand = nullptr, *shoulder = nullptr;
  Vec3 restHand{0};
};

TEST_F(IKHandlingTest, RightHandFollowsTheTargetByTheWeight) {
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(ik->anim.get(), anim) << "the animator is taken from the hero at start";
  ik->IKTarget = &target;
  engine.step(1);
  EXPECT_LT(glm::distance(hand->position(), target.transform().position()), 1e-3f);

  target.transform().translate({0, -0.1f, 0.05f});
  engine.step(1);
  EXPECT_LT(glm::distance(hand->position(), target.transform().position()), 1e-3f)
      << "the goal is read again in every pass";

  ik->IKWeight = 0;
  engine.step(1);
  EXPECT_LT(glm::distance(hand->position(), restHand), 1e-3f) << "weight 0 leaves the pose";
}

TEST_F(IKHandlingTest, WithoutTargetTheAnimatedPoseStays) {
  engine.step(2);
  EXPECT_LT(glm::distance(hand->position(), restHand), 1e-4f);
  target.transform().setPosition({0, 0, 0});
  ik->IKTarget = &target;
  // The target is still assigned when it is destroyed, so the component must notice that by
  // itself.
  engine.world().destroy(target);
  engine.step(2);
  EXPECT_LT(glm::distance(hand->position(), restHand), 1e-4f) << "a destroyed target is ignored";
}

}  // namespace
