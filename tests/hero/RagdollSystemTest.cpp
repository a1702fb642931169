// The ragdoll switch and the get-up, stepped headless. The dummy character
// (tests/content/prefabs/RagdollDummy.json) has a humanoid animator without a
// graph, so its animated pose is the rig's rest pose.

#include <gtest/gtest.h>

#include "hero/HitPhysics.h"
#include "hero/RagdollSystem.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Height of the hips above the root in the rest pose, used to work out where the animation wants
// them during and after the blend.
constexpr float kRestHipsHeight = 0.95f;

// Shared helpers for the ragdoll tests: ground boxes, a character that has run for one step, and
// short ways to its animator, bones and bodies. The derived fixtures below add just a table of
// cases.
class RagdollTest : public ::testing::Test {
 protected:
  // A static box whose top face is at `top`.
  SceneObject& slab(const char* name, float top, Vec3 centre = {0, 0, 0}, Vec3 size = {40, 1, 40},
                    SceneObject* parent = nullptr) {
    SceneObject& o = engine.world().create(name, parent);
    // The box is placed by its centre, so half its height is taken off: a top of 0 with height 1
    // gives -0.5. The y of the centre argument is not used.
    o.transform().setPosition({centre.x, top - size.y / 2, centre.z});
    o.addComponent<BoxCollider>()->size = size;
    return o;
  }
  RagdollSystem& spawn(const char* prefab = "RagdollDummy") {
    SceneObject* o = engine->scenes().instantiatePrefab(prefab);
    EXPECT_NE(o, nullptr);
    // The system prepares its bodies and parts when it starts, so a character must have run once
    // before a test switches it.
    engine.step(1);
    return *o->getComponent<RagdollSystem>();
  }
  static Animator& animator(RagdollSystem& r) { return *r.getComponent<Animator>(); }
  static Transform& bone(RagdollSystem& r, HumanBone b) { return *animator(r).boneTransform(b); }
  static Rigidbody& body(SceneObject& o) { return *o.getComponent<Rigidbody>(); }
  bool param(RagdollSystem& r, const char* name) { return animator(r).getBool(name); }

  testing_support::TestEngine engine;
};

TEST_F(RagdollTest, RagdollPrefabBonesRestWhereTheRigPutsThem) {
  // The ragdoll's bones are the rig's: the same names, parents and rest positions.
  SceneObject* hips = engine->scenes().instantiatePrefab("HumanoidRagdoll");
  ASSERT_NE(hips, nullptr);
  for (HumanBone b : allHumanBones()) {
    const HumanBoneLayout& l = humanBoneLayout(b);
    std::string path;
    // Walks from the bone up to the hips and puts each name in front. For a lower leg the path
    // grows from the lower leg to upper leg and lower leg, and then gets the hips in front.
    for (std::optional<HumanBone> p = b; p; p = humanBoneLayout(*p).parent)
      path = std::string(humanBoneName(*p)) + (path.empty() ? "" : "/" + path);
    SceneObject* o = engine.world().findPath(path);
    ASSERT_NE(o, nullptr) << path;
    EXPECT_LT(glm::distance(o->transform().localPosition(), l.restPosition), 1e-5f) << path;
  }
}

TEST_F(RagdollTest, StartMarksEveryBodyAndLeavesOnlyTheRootSolid) {
  slab("Ground", 0);
  RagdollSystem& ragdoll = spawn();
  SceneObject& root = ragdoll.object();
  const auto bodies = root.getComponentsInChildren<Rigidbody>();
  ASSERT_EQ(bodies.size(), 15u) << "the root and fourteen bones";
  for (Rigidbody* b : bodies) {
    // Each body that can be hit leads back to its character, so a hit on a single bone can reach
    // the ragdoll system.
    HitPhysics* hit = b->getComponent<HitPhysics>();
    ASSERT_NE(hit, nullptr) << b->describe();
    EXPECT_EQ(hit->ragdollSystem.get(), &ragdoll);
  }
  for (Collider* c : root.getComponentsInChildren<Collider>())
    EXPECT_EQ(c->isTrigger, &c->object() != &root) << c->describe();
  // Counts the root and everything below it, since the parts list must hold one entry for each
  // transform and not just for the bones with bodies.
  int nodes = 0;
  engine.world().forEach([&](SceneObject& o) {
    if (&o == &root || o.transform().isChildOf(root.transform())) ++nodes;
    return true;
  });
  ASSERT_EQ(ragdoll.parts().size(), static_cast<size_t>(nodes));
  // The root comes first, so index 1, used in a later test, is already one of its descendants.
  EXPECT_EQ(ragdoll.parts().front().transform.get(), &root);
  EXPECT_FALSE(ragdoll.ragdoll());
  EXPECT_EQ(ragdoll.currentState(), RagdollState::animated);
}

TEST_F(RagdollTest, WhileAnimatedOnlyTheRootTakesPartInPhysics) {
  slab("Ground", 0);
  RagdollSystem& ragdoll = spawn();
  SceneObject& root = ragdoll.object();
  Physics& physics = *engine->subsystem<Physics>();
  const Vec3 hips = bone(ragdoll, HumanBone::Hips).position();
  // Counts the character's colliders around the hips without the root's own, because isChildOf
  // does not hold for the root itself.
  auto bonesNear = [&] {
    int n = 0;
    for (Collider* c : physics.overlapSphere(hips, 1.5f))
      if (c->object().transform().isChildOf(root.transform())) ++n;
    return n;
  };
  EXPECT_EQ(bonesNear(), 0) << "the bones are out of the simulation while animated";
  RaycastHit hit;
  // Starts 3 in front of the hips and looks back at them, so a bone that was still in the
  // simulation could be met instead of the root.
  ASSERT_TRUE(physics.raycast(hips + Vec3(0, 0, 3), {0, 0, -1}, 5, hit));
  EXPECT_EQ(hit.object.get(), &root) << "a ray meets the character's own body";
  ragdoll.setRagdoll(true);
  EXPECT_GT(bonesNear(), 10) << "ragdolled, every bone is in";
  engine.advance(2);
  ragdoll.setRagdoll(false);
  // Longer than the 0.55 s that the hold and the blend take together, so the character is animated
  // again.
  engine.advance(1);
  EXPECT_EQ(ragdoll.currentState(), RagdollState::animated);
  EXPECT_EQ(bonesNear(), 0) << "and out again once it is back on its feet";
}

TEST_F(RagdollTest, SwitchedOnTheBonesFallAndStayJoined) {
  slab("Ground", 0);
  RagdollSystem& ragdoll = spawn();
  SceneObject& root = ragdoll.object();
  ragdoll.setRagdoll(true);
  EXPECT_TRUE(ragdoll.ragdoll());
  EXPECT_EQ(ragdoll.currentState(), RagdollState::ragdollEnabled);
  // The root changes roles with the bones: it stops being moved by physics and stops colliding, so
  // it can't push against the bodies that now fall inside it.
  EXPECT_TRUE(body(root).isKinematic);
  EXPECT_TRUE(root.getComponent<Collider>()->isTrigger);
  // A running animator would write its pose over the bones that physics is moving.
  EXPECT_FALSE(animator(ragdoll).enabled());
  Transform& hips = bone(ragdoll, HumanBone::Hips);
  EXPECT_FALSE(body(hips.object()).isKinematic);
  EXPECT_FALSE(hips.object().getComponent<Collider>()->isTrigger);

  engine.advance(3);
  EXPECT_LT(hips.position().y, 0.4f) << "the body lies on the ground";
  EXPECT_GT(hips.position().y, 0.0f) << "and not through it";
  EXPECT_NEAR(root.transform().position().y, 0, 1e-4) << "the kinematic root stays";
  using B = HumanBone;
  const std::pair<B, B> joints[] = {{B::Hips, B::Spine},
                                    {B::Spine, B::Chest},
                                    {B::Chest, B::Head},
                                    {B::Chest, B::LeftUpperArm},
                                    {B::LeftUpperArm, B::LeftLowerArm},
                                    {B::Hips, B::RightUpperLeg},
                                    {B::RightUpperLeg, B::RightLowerLeg},
                                    {B::RightLowerLeg, B::RightFoot}};
  for (auto [parent, child] : joints) {
    const Vec3 restOffset = humanBoneLayout(child).restPosition;
    // A joint holds if the child still sits at its rest offset as seen from the parent. The
    // parent's transform carries that offset into the world, and 0.05 is the gap allowed.
    const Vec3 expected = bone(ragdoll, parent).transformPoint(restOffset);
    EXPECT_LT(glm::distance(bone(ragdoll, child).position(), expected), 0.05f)
        << humanBoneName(child) << " stays on " << humanBoneName(parent);
  }

  // Bend about the hinge (the child's X axis), degrees: + swings a limb backwards.
  auto bend = [&](B upper, B lower) {
    // The lower bone's rotation as seen from the upper one, so the way the whole body lies does
    // not matter.
    Quat q = glm::inverse(bone(ragdoll, upper).rotation()) * bone(ragdoll, lower).rotation();
    // q and -q are the same rotation, but the angle needs w at 0 or above to stay within 180
    // degrees. With x = 0.5 and w = -0.866 the formula would give 300; after the change of sign it
    // gives -60.
    if (q.w < 0) q = -q;
    return glm::degrees(2 * std::atan2(q.x, q.w));
  };
  for (auto [upper, lower] :
       {std::pair{B::LeftUpperLeg, B::LeftLowerLeg}, std::pair{B::RightUpperLeg, B::RightLowerLeg}})
    EXPECT_GT(bend(upper, lower), -10) << humanBoneName(lower) << ": knees never bend forwards";
  for (auto [upper, lower] :
       {std::pair{B::LeftUpperArm, B::LeftLowerArm}, std::pair{B::RightUpperArm, B::RightLowerArm}})
    EXPECT_LT(bend(upper, lower), 10) << humanBoneName(lower) << ": elbows never bend backwards";

  ragdoll.setRagdoll(true);
  EXPECT_EQ(ragdoll.currentState(), RagdollState::ragdollEnabled) << "switching on again";
}

struct LyingCase {
  const char* how;
  float hipsPitch;  // degrees about X: -90 turns the hips' forward straight up
  bool fromBack;
};

class RagdollLyingTest : public RagdollTest, public ::testing::WithParamInterface<LyingCase> {};

TEST_P(RagdollLyingTest, TheGetUpFollowsHowTheBodyLiesForOneFrame) {
  slab("Ground", 0);
  RagdollSystem& ragdoll = spawn();
  ragdoll.setRagdoll(true);
  engine.step(1);
  // Sets the pose by hand and switches off with no step between, so the choice rests on exactly
  // this angle and not on how the body happened to fall.
  bone(ragdoll, HumanBone::Hips).setRotation(eulerToQuat({GetParam().hipsPitch, 0, 0}));
  ragdoll.setRagdoll(false);
  // Read before the next step: the switch itself sets the flag, and the following step clears it,
  // so that the get-up is started once.
  EXPECT_EQ(param(ragdoll, "StandUpFromBack"), GetParam().fromBack);
  EXPECT_EQ(param(ragdoll, "StandUpFromBelly"), !GetParam().fromBack);
  engine.step(1);
  EXPECT_FALSE(param(ragdoll, "StandUpFromBack"));
  EXPECT_FALSE(param(ragdoll, "StandUpFromBelly"));
}

// At -90 the hips' forward points straight up and the character gets up from its back. At 90 it
// points down, and exactly level counts as lying on the belly too.
INSTANTIATE_TEST_SUITE_P(Poses, RagdollLyingTest,
                         ::testing::Values(LyingCase{"FaceUp", -90, true},
                                           LyingCase{"FaceDown", 90, false},
                                           LyingCase{"ExactlyLevel", 0, false}),
                         [](const auto& info) { return std::string(info.param.how); });

enum class Shelf { None, Foreign, Own };  // a shelf 1.6 high under the fallen hips

struct GroundCase {
  const char* what;
  float groundTop;
  Shelf shelf;
  float expectedRootHeight;
};

class RagdollGroundTest : public RagdollTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(RagdollGroundTest, TheRootLandsOnTheHighestGroundBelowTheHips) {
  const GroundCase& c = GetParam();
  slab("Ground", c.groundTop);
  RagdollSystem& ragdoll = spawn();
  SceneObject& root = ragdoll.object();
  const Vec3 fallenHips{2, 3, 1};
  // The shelf lies between the hips at height 3 and the ground. As a child of the character it
  // belongs to its own colliders, which must not count as ground.
  if (c.shelf != Shelf::None)
    slab("Shelf", 1.6f, fallenHips, {1, 0.2f, 1}, c.shelf == Shelf::Own ? &root : nullptr);
  engine.step(1);
  ragdoll.setRagdoll(true);
  // No step runs between switching on and off, so the hips are still at this spot when the root is
  // placed.
  bone(ragdoll, HumanBone::Hips).setPosition(fallenHips);
  ragdoll.setRagdoll(false);
  engine.step(1);
  const Vec3 placed = root.transform().position();
  EXPECT_NEAR(placed.y, c.expectedRootHeight, 1e-3);
  EXPECT_NEAR(placed.x, fallenHips.x, 1e-3) << "under the fallen hips";
  EXPECT_NEAR(placed.z, fallenHips.z, 1e-3);
}

// The root goes to the highest foreign surface below the hips, but not under 0. A ground at 1
// gives 1, a foreign shelf above it gives 1.6, and a ground at -2 gives 0 even with the
// character's own shelf in between.
INSTANTIATE_TEST_SUITE_P(Grounds, RagdollGroundTest,
                         ::testing::Values(GroundCase{"BelowZeroGivesZero", -2, Shelf::None, 0},
                                           GroundCase{"RaisedGround", 1, Shelf::None, 1},
                                           GroundCase{"SomeoneElsesShelf", 1, Shelf::Foreign, 1.6f},
                                           GroundCase{"OwnCollidersIgnored", -2, Shelf::Own, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(RagdollTest, TheFallenPoseIsHeldThenBlendedIntoTheAnimation) {
  slab("Ground", 0);
  RagdollSystem& ragdoll = spawn();
  ragdoll.setRagdoll(true);
  engine.advance(2);
  Transform& hips = bone(ragdoll, HumanBone::Hips);
  // Copies of the pose at the moment of the switch, which the blend must start from.
  const Vec3 fallenPosition = hips.position();
  const Quat fallenRotation = hips.rotation();
  ragdoll.setRagdoll(false);
  EXPECT_EQ(ragdoll.currentState(), RagdollState::blendToAnim);
  EXPECT_FLOAT_EQ(ragdoll.lastRagdollEndTime(), static_cast<float>(engine->clock().time()));
  EXPECT_TRUE(animator(ragdoll).enabled());
  // The roles are changed back at once, before the blend has run: the root is moved by physics
  // again and the bones no longer are.
  EXPECT_FALSE(body(ragdoll.object()).isKinematic);
  EXPECT_TRUE(body(hips.object()).isKinematic);

  engine.step(1);  // still within the 0.05 s hold
  EXPECT_LT(glm::distance(hips.position(), fallenPosition), 1e-4f);
  EXPECT_GT(std::abs(glm::dot(hips.rotation(), fallenRotation)), 1 - 1e-5f);

  // Eighteen steps of 1/60 s make 0.3 s. Less the 0.05 s hold, that is 0.25 s of a 0.5 s blend, so
  // the weight is 0.5.
  engine.step(17);  // 0.3 s after the switch: half way
  Transform& root = ragdoll.object().transform();
  const Vec3 animated = root.transformPoint({0, kRestHipsHeight, 0});
  EXPECT_LT(glm::distance(hips.position(), glm::mix(animated, fallenPosition, 0.5f)), 1e-3f);
  // In the rest pose the hips are not turned against the root, so the root's rotation is the
  // animated end of the blend.
  const Quat halfway = glm::slerp(root.rotation(), fallenRotation, 0.5f);
  // The absolute value is taken because q and -q are the same rotation.
  EXPECT_GT(std::abs(glm::dot(hips.rotation(), halfway)), 1 - 1e-4f);
  EXPECT_TRUE(ragdoll.ragdoll()) << "still blending";

  // 32 steps make 0.533 s and the 34 below 0.567 s, which encloses the end at 0.55 s.
  engine.step(14);  // 0.533 s
  EXPECT_TRUE(ragdoll.ragdoll());
  engine.step(2);  // past 0.55 s
  EXPECT_FALSE(ragdoll.ragdoll());
  EXPECT_EQ(ragdoll.currentState(), RagdollState::animated);
  engine.step(1);
  EXPECT_LT(glm::distance(hips.position(), root.transformPoint({0, kRestHipsHeight, 0})), 1e-4f)
      << "the animation alone drives the bones again";
}

TEST_F(RagdollTest, SwitchingOffOnlyActsWhileTheRagdollIsOn) {
  slab("Ground", 0);
  RagdollSystem& ragdoll = spawn();
  ragdoll.setRagdoll(false);
  // The value before a ragdoll has ended, which shows that the call above did nothing.
  EXPECT_FLOAT_EQ(ragdoll.lastRagdollEndTime(), -100);
  EXPECT_FALSE(param(ragdoll, "StandUpFromBelly"));

  ragdoll.setRagdoll(true);
  engine.advance(1);
  ragdoll.setRagdoll(false);
  const float endTime = ragdoll.lastRagdollEndTime();
  // Kept to show that a second switch-off does not store the pose again. If it did, the blend
  // would start over from a pose that is already half blended.
  const Vec3 stored = ragdoll.parts()[1].storedPosition;
  engine.step(5);
  ragdoll.setRagdoll(false);
  EXPECT_EQ(ragdoll.lastRagdollEndTime(), endTime);
  EXPECT_EQ(ragdoll.parts()[1].storedPosition, stored);
  // The steps above have cleared the flags, and the repeated call must not start another get-up.
  EXPECT_FALSE(param(ragdoll, "StandUpFromBack"));
  EXPECT_FALSE(param(ragdoll, "StandUpFromBelly"));
  EXPECT_EQ(ragdoll.currentState(), RagdollState::blendToAnim);

  // Switching on is not held back by a running blend, so a character that is getting up can be
  // knocked down again.
  ragdoll.setRagdoll(true);
  EXPECT_EQ(ragdoll.currentState(), RagdollState::ragdollEnabled) << "on again mid-blend";
  EXPECT_FALSE(animator(ragdoll).enabled());
}

struct HeadingCase {
  const char* where;
  float hipsRoll;  // degrees about Z: -90 lays the body with its head towards +X
  Vec3 rootForward;
};

class RagdollHeadingTest : public RagdollTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(RagdollHeadingTest, TheRootTurnsToTheFallenBodysHeading) {
  slab("Ground", 0);
  RagdollSystem& ragdoll = spawn("Hero1");  // plays the get-up clips of the "Hero" graph
  ragdoll.setRagdoll(true);
  engine.step(1);
  Transform& hips = bone(ragdoll, HumanBone::Hips);
  hips.setPosition({0, 0.15f, 0});
  // A roll of -90 about Z turns the body's up axis, which points to the head, to +X. Its forward
  // stays level, which counts as lying on the belly, so the belly clip is expected.
  hips.setRotation(eulerToQuat({0, 0, GetParam().hipsRoll}));
  ragdoll.setRagdoll(false);
  // Gives the graph time to enter the get-up state; the heading is read while that clip plays.
  engine.step(3);
  EXPECT_EQ(animator(ragdoll).stateName(), "GetUpFromBelly");
  const Vec3 forward = ragdoll.object().transform().forward();
  // The clip's lying body is a few degrees off its root's axis.
  EXPECT_GT(glm::dot(forward, GetParam().rootForward), std::cos(glm::radians(8.0f)))
      << forward.x << ", " << forward.y << ", " << forward.z;
}

INSTANTIATE_TEST_SUITE_P(Headings, RagdollHeadingTest,
                         ::testing::Values(HeadingCase{"HeadTowardsPlusX", -90, {1, 0, 0}},
                                           HeadingCase{"HeadTowardsMinusX", 90, {-1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.where); });

TEST_F(RagdollTest, EveryCharacterKindFallsAndGetsUpCleanly) {
  // Taken before the scene loads, so messages from loading are checked as well as those from the
  // fall and the get-up.
  const int logStart = static_cast<int>(log().lines().size());
  engine.load("CharacterLineup");
  SceneObject* lineup = engine.world().findPath("Lineup");
  ASSERT_NE(lineup, nullptr);
  ASSERT_EQ(lineup->transform().childCount(), 12u);
  std::vector<RagdollSystem*> all;
  for (Transform* kind : lineup->transform().children()) {
    all.push_back(kind->object().getComponent<RagdollSystem>());
    ASSERT_NE(all.back(), nullptr) << kind->object().name();
    all.back()->setRagdoll(true);
  }
  engine.advance(2.5);
  for (RagdollSystem* r : all) {
    // A looser limit than the dummy's 0.4, since it has to fit characters of every kind in the
    // scene.
    EXPECT_LT(bone(*r, HumanBone::Hips).position().y, 0.6f) << r->object().name() << " fell";
    r->setRagdoll(false);
  }
  engine.advance(1);
  for (RagdollSystem* r : all) {
    EXPECT_EQ(r->currentState(), RagdollState::animated) << r->object().name();
    EXPECT_NEAR(r->transform().position().y, 0, 0.05f)
        << r->object().name() << " stands on the ground";
  }
  // Goes through the lines written during this test; a content error or a warning fails it even if
  // each character stood up.
  for (size_t i = logStart; i < log().lines().size(); ++i) {
    EXPECT_EQ(log().lines()[i].find("Content error"), std::string::npos) << log().lines()[i];
    EXPECT_EQ(log().lines()[i].find("Warning"), std::string::npos) << log().lines()[i];
  }
}

TEST_F(RagdollTest, WithoutAnAnimatorItSaysSoAndStillSwitches) {
  SceneObject& lone = engine.world().create("Lone");
  lone.addComponent<Rigidbody>();
  RagdollSystem* ragdoll = lone.addComponent<RagdollSystem>();
  engine.step(1);
  EXPECT_GE(log().find("Lone (RagdollSystem): needs an Animator"), 0);
  // With no bones to switch, the object's own body still takes the root's part: kinematic while
  // the ragdoll is on and free again after it.
  ragdoll->setRagdoll(true);
  EXPECT_TRUE(lone.getComponent<Rigidbody>()->isKinematic);
  ragdoll->setRagdoll(false);
  EXPECT_FALSE(lone.getComponent<Rigidbody>()->isKinematic);
  // Runs the updates that follow a switch-off, which have to cope with the lack of an animator
  // too.
  engine.step(2);
}

}  // namespace
