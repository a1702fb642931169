// The props demo scene loads and its props work, stepped headless: the
// garbage truck makes its whole collection and sends its civilian back, the
// dock holds the crates on it and leaves those below it loose, and the ram
// car driven by the throttle lifts the gate it touches and rams the "Enemy"
// vehicle. The props' animator graphs take the parameters the game sets.

#include <gtest/gtest.h>

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "state/GameConstants.h"
#include "state/Tags.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

class PropsDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::hitCount = 0;
    engine.load("PropsDemo");
  }
  std::string state(const std::string& path) {
    return engine.at(path).getComponent<Animator>()->stateName();
  }
  SceneObject* trashCan() {
    for (const char* path : {"GarbageTruck/TrashCan", "GarbageTruck/Hooks/TrashCan"})
      if (SceneObject* o = engine.world().findPath(path)) return o;
    return nullptr;
  }
  bool kinematic(const std::string& path) {
    return engine.at(path).getComponent<Rigidbody>()->isKinematic;
  }

  testing_support::TestEngine engine;
};

TEST_F(PropsDemoTest, TheTruckCollectsOnItsOwnAndSendsItsCivilianBack) {
  const Vec3 walker = engine.at("Civilian").transform().position();
  engine.advance(4.1);  // its arrival ends in the pick-up
  EXPECT_EQ(state("GarbageTruck"), "Picking");
  ASSERT_NE(trashCan(), nullptr);
  EXPECT_EQ(trashCan()->transform().parent(), &engine.at("GarbageTruck/Hooks").transform());
  engine.advance(7.0);  // the drop 7 s later, and the civilian turns back
  EXPECT_EQ(state("GarbageTruck"), "Dropping");
  engine.advance(2.0);
  EXPECT_GT(glm::distance(engine.at("Civilian").transform().position(), walker), 1.0f)
      << "walks off";
  engine.advance(4.0);
  EXPECT_FALSE(engine.at("Civilian").activeSelf()) << "and is gone";
  EXPECT_TRUE(trashCan()->activeSelf());
  engine.advance(3.0);  // the return to the game, 15.3 s after the pick-up
  EXPECT_EQ(trashCan()->transform().parent(), &engine.at("GarbageTruck").transform());
  EXPECT_FALSE(trashCan()->activeSelf());
  EXPECT_FALSE(engine.at("GarbageTruck/Garbage").activeSelf());
}

TEST_F(PropsDemoTest, TheDockHoldsItsCratesAndTheFloorsAreLoose) {
  const Vec3 held = engine.at("HeldCrate2").transform().position();
  engine.advance(2.0);
  for (const char* crate : {"HeldCrate", "HeldCrate2"}) EXPECT_TRUE(kinematic(crate)) << crate;
  for (const char* crate : {"LooseCrate", "LooseCrate2"}) EXPECT_FALSE(kinematic(crate)) << crate;
  EXPECT_EQ(engine.at("HeldCrate2").transform().position(), held);
  EXPECT_NEAR(engine.at("LooseCrate2").transform().position().y, 1.05f, 0.05f)
      << "rests on the other";
}

TEST_F(PropsDemoTest, TheRamCarLiftsTheGateAndRamsTheEnemyVehicle) {
  auto* bar = engine.at("EnemyVan/HealthBar/Bar").getComponent<Slider>();
  EXPECT_EQ(state("Gate"), "Closed");
  engine->subsystem<Input>()->setAxis("Vertical", 1);
  for (int frame = 0; frame < 600 && GameConstants::hitCount == 0; ++frame) engine.step();
  EXPECT_EQ(state("Gate"), "Lifted") << "touched while closed, it lifts for good";
  ASSERT_GE(GameConstants::hitCount, 1) << "the ram bar struck the van";
  EXPECT_EQ(bar->value, 100 - 23 * GameConstants::hitCount);
}

TEST(PropGraphsTest, EachGraphAnswersTheParameterTheGameSets) {
  struct Case {
    const char* graph;
    const char* parameter;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"GarbageTruck", AnimatorParams::IsPick, "Parked", "Picking"},
      {"SwingPole", AnimatorParams::GoBack, "Closed", "Opening"},
      {"SwingPole", AnimatorParams::GoUp, "Closed", "Lifted"},
      {"Basket", AnimatorParams::Hit, "Resting", "Struck"},
  };
  testing_support::TestEngine engine;
  for (const Case& c : cases) {
    SceneObject& o = engine.world().create(c.graph);
    engine.world().create("Hooks", &o);
    engine.world().create("Arm", &o);
    auto* animator = o.addComponent<Animator>();
    ASSERT_TRUE(animator->useGraph(c.graph)) << c.graph;
    engine.step(2);
    EXPECT_EQ(animator->stateName(), c.before) << c.graph;
    animator->setBool(c.parameter, true);
    engine.step(2);
    EXPECT_EQ(animator->stateName(), c.after) << c.graph << " " << c.parameter;
  }
}

}  // namespace
