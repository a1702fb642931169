// Characters drawn from primitives on the bones of the rig.

#include <gtest/gtest.h>

#include "hero/HumanoidBody.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

MaterialPtr colour(float r, float g, float b) {
  auto m = std::make_shared<Material>();
  m->color = {r, g, b, 1};
  return m;
}

// The shape `piece` directly under the bone at `bonePath` (below `root`).
MeshRenderer* shape(SceneObject& root, const std::string& bonePath, std::string_view piece) {
  // The path starts with the root's name, as in "Hero/Hips/Spine/Chest", so this serves characters
  // that have no parent. A missing bone, a missing piece and a piece without a renderer all give
  // nullptr, which the tests use to show that something was not built.
  SceneObject* bone = root.world().findPath(root.name() + "/" + bonePath);
  if (!bone) return nullptr;
  Transform* t = bone->transform().find(piece);
  return t ? t->object().getComponent<MeshRenderer>() : nullptr;
}

class HumanoidBodyTest : public ::testing::Test {
 protected:
  // The object stays inactive while `look` fills the slots, because activating it is what builds
  // the body from them. The world owns the object; the reference is only borrowed.
  HumanoidBody& make(const char* name, const std::function<void(HumanoidBody&)>& look) {
    SceneObject& o = engine.world().create(name);
    o.setActive(false);
    HumanoidBody* body = o.addComponent<HumanoidBody>();
    look(*body);
    o.setActive(true);
    return *body;
  }
  TestEngine engine;
  // The tests compare materials by pointer, so a shape passes only if it wears this very object,
  // not one of equal colour.
  MaterialPtr skin = colour(0.9f, 0.7f, 0.6f);
  MaterialPtr suit = colour(0.1f, 0.2f, 0.8f);
  MaterialPtr cape = colour(0.8f, 0.1f, 0.1f);
};

TEST_F(HumanoidBodyTest, BuildsTheRigAndDressesEveryBoneInItsMaterials) {
  // The slots not filled here show both outcomes of an empty one: hair is left out altogether,
  // while the shoe is still made, in a plain material.
  HumanoidBody& body = make("Hero", [&](HumanoidBody& b) {
    b.skin = skin;
    b.shirt = suit;
    b.trousers = suit;
    b.cape = cape;
  });
  SceneObject& hero = body.object();
  const std::string chest = "Hips/Spine/Chest";
  ASSERT_NE(shape(hero, "Hips", "Pelvis"), nullptr) << "the rig was built first";
  EXPECT_EQ(shape(hero, chest, "Torso")->material(), suit);
  EXPECT_EQ(shape(hero, chest + "/Head", "Skull")->material(), skin);
  EXPECT_EQ(shape(hero, chest + "/Head", "Skull")->meshName(), "sphere");
  EXPECT_EQ(shape(hero, chest, "Cape")->material(), cape);
  for (const char* side : {"Left", "Right"}) {
    const std::string arm = chest + "/" + side + "UpperArm";
    ASSERT_NE(shape(hero, arm, "UpperArm"), nullptr) << side;
    EXPECT_EQ(shape(hero, arm + "/" + side + "LowerArm", "Forearm")->material(), skin)
        << "no sleeves: bare forearms";
  }
  EXPECT_EQ(shape(hero, chest + "/Head", "Hair"), nullptr) << "no hair material, no hair";
  EXPECT_EQ(shape(hero, chest, "Tie"), nullptr);
  ASSERT_NE(shape(hero, "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot", "Shoe"), nullptr);
  EXPECT_NE(shape(hero, "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot", "Shoe")->material(), nullptr)
      << "a slot left empty falls back to a plain material";
}

TEST_F(HumanoidBodyTest, StyleBuildAndHeadgearChangeTheShapes) {
  HumanoidBody& slim = make("Slim", [&](HumanoidBody& b) { b.build = 0.8f; });
  HumanoidBody& robot = make("Robot", [&](HumanoidBody& b) {
    b.style = HumanoidBody::Style::Robot;
    b.build = 1.2f;
    b.headgear = HumanoidBody::Headgear::CrestedHelmet;
    b.headgearMaterial = suit;
  });
  const std::string head = "Hips/Spine/Chest/Head";
  const float slimWidth =
      shape(slim.object(), "Hips/Spine/Chest", "Torso")->transform().localScale().x;
  const float robotWidth =
      shape(robot.object(), "Hips/Spine/Chest", "Torso")->transform().localScale().x;
  // The builds alone differ by 1.2 / 0.8 = 1.5, so a factor of 1.3 leaves some room for the shapes
  // of the two styles.
  EXPECT_GT(robotWidth, slimWidth * 1.3f);
  EXPECT_EQ(shape(robot.object(), head, "Skull")->meshName(), "box");
  EXPECT_NE(shape(robot.object(), head, "Antenna"), nullptr);
  EXPECT_EQ(shape(robot.object(), head, "Crest")->material(), suit);
  EXPECT_EQ(shape(slim.object(), head, "Helmet"), nullptr);
}

// Every shape belongs to the body's level-of-detail group: the detailed pieces
// near, three blocks (body, legs, head) far; a copy's shapes follow the copy's group.
TEST_F(HumanoidBodyTest, ShapesFormANearAndAFarFigure) {
  HumanoidBody& body = make("Walker", [&](HumanoidBody& b) {
    b.shirt = suit;
    b.skin = skin;
  });
  auto* group = body.object().getComponent<LodGroup>();
  ASSERT_NE(group, nullptr);
  // Counts the near and far shapes below an object, telling them apart by `farForm`, and on the
  // way checks that each one belongs to the given group. It serves the original and its copy
  // alike.
  auto count = [](SceneObject& o, const LodGroup* g) {
    int near = 0, far = 0;
    for (MeshRenderer* r : o.getComponentsInChildren<MeshRenderer>()) {
      EXPECT_EQ(r->lodGroup.get(), g) << r->object().name();
      (r->farForm ? far : near)++;
    }
    return std::pair(near, far);
  };
  const auto [near, far] = count(body.object(), group);
  EXPECT_EQ(far, 3);
  // Only a lower limit, so detailed pieces can be added without changing the test; the number of
  // far blocks is exact.
  EXPECT_GT(near, 15);
  EXPECT_EQ(shape(body.object(), "Hips/Spine/Chest", "FarBody")->material(), suit);
  EXPECT_GT(shape(body.object(), "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand", "Hand")
                ->minimumPixels,
            0)
      << "small pieces leave a distant figure first";
  // The group is judged round the hips, and every piece lies within its reach.
  Transform* hips = body.object().transform().find("Hips");
  ASSERT_NE(hips, nullptr);
  EXPECT_EQ(group->centre.get(), &hips->object());
  // A position is a piece's origin and not its edge, so the 0.3 taken off the radius keeps room
  // for the piece's own size.
  for (MeshRenderer* r : body.object().getComponentsInChildren<MeshRenderer>())
    EXPECT_LT(glm::length(r->transform().position() - hips->position()), group->radius - 0.3f)
        << r->object().name();
  SceneObject& copy = engine.world().instantiate(body.object());
  engine.step(1);
  // Equal counts mean that the copy neither lost shapes nor was dressed a second time on top of
  // those it was copied with.
  EXPECT_EQ(count(copy, copy.getComponent<LodGroup>()), std::pair(near, far));
  // A centre still pointing at the original's hips would judge the copy's detail by where the
  // original stands.
  EXPECT_EQ(copy.getComponent<LodGroup>()->centre.get(), &copy.transform().find("Hips")->object());
}

// The heroes dress into the group their prefab gives them, which keeps its near
// shadow: the player's own character is always close.
TEST_F(HumanoidBodyTest, HeroesKeepTheirNearShadow) {
  for (const char* prefab : {"Hero1", "Hero2", "Hero3", "Hero4"}) {
    SCOPED_TRACE(prefab);
    SceneObject* hero = engine->scenes().instantiatePrefab(prefab);
    ASSERT_NE(hero, nullptr) << engine->scenes().lastError();
    engine.step(1);
    const auto groups = hero->getComponents<LodGroup>();
    // A body that added a group of its own would make two here, and its shapes could follow the
    // one without the prefab's shadow setting.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_TRUE(groups[0]->nearShadow);
    for (MeshRenderer* r : hero->getComponentsInChildren<MeshRenderer>())
      EXPECT_EQ(r->lodGroup.get(), groups[0]) << r->object().name();
  }
}

TEST_F(HumanoidBodyTest, ACopyOfABuiltCharacterKeepsOneSetOfShapes) {
  HumanoidBody& body = make("Walker", [&](HumanoidBody& b) { b.skin = skin; });
  SceneObject& copy = engine.world().instantiate(body.object());
  engine.step(1);
  SceneObject* hips =
      copy.transform().find("Hips") ? &copy.transform().find("Hips")->object() : nullptr;
  ASSERT_NE(hips, nullptr);
  int pelvises = 0;
  // The copy arrives with shapes already on its bones. The marker is a child of the hips that a
  // build leaves there, so a body that built again in the copy would make the count 2.
  for (Transform* child : hips->transform().children())
    pelvises += child->object().name() == kHumanoidBodyMarker;
  EXPECT_EQ(pelvises, 1);
}

}  // namespace

// Two looks share the hero's bones, so putting one on must not leave the other's pieces beneath
// it. The test follows a change from blue to red and then to no look at all, checking the rig
// after each.
TEST_F(HumanoidBodyTest, BodiesThatDressAnotherRigAreWornOneAtATime) {
  SceneObject& hero = engine.world().create("Hero");
  SceneObject& blue = engine.world().create("Blue", &hero);
  SceneObject& red = engine.world().create("Red", &hero);
  for (SceneObject* look : {&blue, &red}) {
    look->setActive(false);
    auto* body = look->addComponent<HumanoidBody>();
    // Sends the pieces to the hero's bones instead of the look's own object. Like the materials,
    // it is set while the look is inactive, before anything is built.
    body->rig = &hero;
    body->skin = skin;
    body->shirt = look == &blue ? suit : cape;
  }
  // Counts only torsos that are themselves active, so a piece already switched off but still on
  // the bone is not taken for one being worn. Without a chest bone the count is 0.
  auto torsos = [&] {
    int n = 0;
    SceneObject* chest = engine.world().findPath("Hero/Hips/Spine/Chest");
    if (chest)
      for (Transform* t : chest->transform().children())
        n += t->object().name() == "Torso" && t->object().activeSelf();
    return n;
  };
  blue.setActive(true);
  ASSERT_NE(shape(hero, "Hips/Spine/Chest", "Torso"), nullptr) << "the pieces go on the rig";
  EXPECT_EQ(shape(hero, "Hips/Spine/Chest", "Torso")->material(), suit);
  EXPECT_EQ(torsos(), 1);

  blue.setActive(false);
  red.setActive(true);
  EXPECT_EQ(torsos(), 1) << "the body taken off leaves at once";
  // shape() takes a piece by name and does not check whether it is active, so it is asked for
  // red's torso only after a step has let blue's pieces go.
  engine.step();
  EXPECT_EQ(shape(hero, "Hips/Spine/Chest", "Torso")->material(), cape);

  red.setActive(false);
  engine.step();
  EXPECT_EQ(shape(hero, "Hips/Spine/Chest", "Torso"), nullptr);
}

TEST_F(HumanoidBodyTest, ADisabledBodyIsBuiltWhenEnabled) {
  SceneObject& o = engine.world().create("Quiet");
  o.setActive(false);
  auto* body = o.addComponent<HumanoidBody>();
  body->shirt = suit;
  // Disabled before the object is activated, so activation alone must build nothing; enabling the
  // component later has to do it.
  body->setEnabled(false);
  o.setActive(true);
  EXPECT_EQ(shape(o, "Hips/Spine/Chest", "Torso"), nullptr);
  body->setEnabled(true);
  ASSERT_NE(shape(o, "Hips/Spine/Chest", "Torso"), nullptr);
  // Switching an already built body off and on again must not add a second set, so the torsos
  // under the chest are counted rather than merely looked up.
  body->setEnabled(false);
  body->setEnabled(true);
  int torsos = 0;
  for (Transform* t : engine.world().findPath("Quiet/Hips/Spine/Chest")->transform().children())
    torsos += t->object().name() == "Torso";
  EXPECT_EQ(torsos, 1) << "built once";
}
