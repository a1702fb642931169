// The rig: bones as named child objects in their documented rest pose.

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// The hero starts with no children, so activating it with humanoid set has to build the whole
// skeleton.
TEST(HumanoidRig, BonesAreNamedChildrenFoundByHumanoidName) {
  TestEngine engine;
  SceneObject& hero = engine.world().create("Hero");
  hero.setActive(false);
  auto* anim = hero.addComponent<Animator>();
  anim->humanoid = true;
  hero.setActive(true);
  EXPECT_EQ(engine.world().findPath("Hero/Hips/Spine/Chest/Head")->transform().position().y,
            anim->boneTransform(HumanBone::Head)->position().y);
  EXPECT_EQ(anim->boneTransform("LeftToes"), anim->boneTransform(HumanBone::LeftToes));
  // An unknown bone name gives null and not some default bone.
  EXPECT_EQ(anim->boneTransform("Tail"), nullptr);
  for (HumanBone bone : allHumanBones()) {
    ASSERT_NE(anim->boneTransform(bone), nullptr) << humanBoneName(bone);
    EXPECT_EQ(anim->boneTransform(bone)->object().name(), humanBoneName(bone));
  }
  using B = HumanBone;
  // Pairs in which one bone's segment ends exactly at the next joint. Joints off that line, such
  // as the shoulders beside the chest, are not listed.
  const std::pair<B, B> chains[] = {{B::Hips, B::Spine},
                                    {B::Spine, B::Chest},
                                    {B::Chest, B::Head},
                                    {B::LeftUpperArm, B::LeftLowerArm},
                                    {B::LeftLowerArm, B::LeftHand},
                                    {B::RightUpperLeg, B::RightLowerLeg},
                                    {B::RightLowerLeg, B::RightFoot},
                                    {B::RightFoot, B::RightToes}};
  for (auto [bone, next] : chains) {
    // The segment is a vector in the bone's own space, so it goes through the bone's transform
    // before it is compared with a world position.
    const Vec3 segmentEnd = anim->boneTransform(bone)->transformPoint(humanBoneSegment(bone));
    EXPECT_LT(glm::distance(segmentEnd, anim->boneTransform(next)->position()), 1e-5f)
        << humanBoneName(bone) << "'s segment ends at " << humanBoneName(next);
  }
  // The head's joint plus its length gives the top of the figure, 1.8 above the ground plane.
  EXPECT_NEAR(anim->boneTransform(HumanBone::Head)->position().y + humanBoneLength(HumanBone::Head),
              1.8f, 1e-5);
  EXPECT_LT(anim->boneTransform(HumanBone::LeftHand)->position().x, 0) << "left is -X";
  EXPECT_NEAR(anim->boneTransform(HumanBone::Hips)->forward().z, 1, 1e-6) << "hips face +Z at rest";
}

// Hips and Head exist beforehand, with Head directly under Hips and not at the end of the usual
// chain. Both are still found by name, and no bones are added to fill the gaps.
TEST(HumanoidRig, AnExistingRigIsKeptAndMissingBonesReported) {
  TestEngine engine;
  SceneObject& hero = engine.world().create("Hero");
  SceneObject& hips = engine.world().create("Hips", &hero);
  engine.world().create("Head", &hips);
  hero.setActive(false);
  auto* anim = hero.addComponent<Animator>();
  anim->humanoid = true;
  hero.setActive(true);
  EXPECT_EQ(anim->boneTransform(HumanBone::Hips), &hips.transform());
  EXPECT_NE(anim->boneTransform(HumanBone::Head), nullptr);
  EXPECT_EQ(anim->boneTransform(HumanBone::LeftHand), nullptr);
  // find gives an index, so 0 or more means that the line is there. The list starts with absent
  // bones and does not open with Hips, which exists.
  EXPECT_GE(log().find("Hero (Animator): the humanoid rig has no Spine, Chest, LeftEye"), 0);
  engine.step(2);  // animating a partial rig does not crash
}

}  // namespace
