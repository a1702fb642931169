/*
 * Drives the direction arrows in a bare world built by hand. The manager holds the list of arrows,
 * MyLookAt turns an arrow to its target and writes the distance, and LookAtMe makes the arrows aim
 * at the object it sits on. Arrows stay at the origin and targets lie on the x axis, so a target's
 * x gives the expected distance. Apart from direct calls, a change shows in text, direction or
 * visibility after the engine has stepped.
 */
#include <gtest/gtest.h>

#include "cameras/LookAtMe.h"
#include "cameras/MyLookAt.h"
#include "gameplay/GamePlayManager.h"
#include "npc/EnemyAI.h"
#include "npc/EnemyAI2.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

class DirectionArrowTest : public ::testing::Test {
 protected:
  SceneObject& makeArrow(const std::string& name) {
    SceneObject& a = engine.world().create(name);
    auto* look = a.addComponent<MyLookAt>();
    look->distTxt = engine.world().create(name + "Text").addComponent<Text>();
    // The order of creation is the order in the manager's list, which decides which arrow counts
    // as the first.
    gpm->arrow.emplace_back(&a);
    return a;
  }
  std::string text(SceneObject& arrow) { return arrow.getComponent<MyLookAt>()->distTxt->text; }

  testing_support::TestEngine engine;
  // Built from the engine, so it has to be declared after it.
  GamePlayManager* gpm = engine.world().create("GameManager").addComponent<GamePlayManager>();
};

TEST_F(DirectionArrowTest, DistanceTextRoundsHalvesToEven) {
  // 12.5 lies halfway and goes down to the even 12, while 13.5 goes up to the even 14.
  const std::pair<float, const char*> cases[] = {{12.5f, "Targets: 12 M"},
                                                 {13.5f, "Targets: 14 M"},
                                                 {12.49f, "Targets: 12 M"},
                                                 {99.7f, "Targets: 100 M"}};
  for (auto& [d, t] : cases) EXPECT_EQ(MyLookAt::distanceText(d), t) << d;
}

TEST_F(DirectionArrowTest, PointsAtItsTargetAndHidesWithinTwoUnits) {
  SceneObject& arrow = makeArrow("Arrow");
  SceneObject& goal = engine.world().create("Goal");
  goal.transform().setPosition({12.5f, 0, 0});
  goal.addComponent<LookAtMe>()->gpm = gpm;
  engine.step(1);
  EXPECT_EQ(text(arrow), "Targets: 12 M");
  EXPECT_NEAR(glm::distance(arrow.transform().forward(), Vec3(1, 0, 0)), 0, 1e-4);
  // Exactly two units away, so the limit itself already hides the arrow.
  goal.transform().setPosition({2, 0, 0});
  engine.step(1);
  EXPECT_FALSE(arrow.activeSelf());
  goal.transform().setPosition({50, 0, 0});
  engine.step(3);
  EXPECT_FALSE(arrow.activeSelf()) << "moving away does not bring it back";
}

TEST_F(DirectionArrowTest, TheLastToStartWinsAndEnemiesTakeOnlyTheFirstArrow) {
  SceneObject& a1 = makeArrow("A1");
  SceneObject& a2 = makeArrow("A2");
  SceneObject& destination = engine.world().create("Destination");
  destination.addComponent<LookAtMe>()->gpm = gpm;
  // The step lets LookAtMe start and aim both arrows at the destination, which A2 then keeps.
  engine.step(1);
  SceneObject& enemy = engine.world().create("Enemy");
  LookAtMe::pointArrows(gpm, enemy, true);
  EXPECT_EQ(a1.getComponent<MyLookAt>()->target.get(), &enemy);
  EXPECT_EQ(a2.getComponent<MyLookAt>()->target.get(), &destination);
}

// An arrow whose enemy is killed and removed turns to the nearest one still alive (a dead one
// sinking nearer does not count, nor one of a level not shown), then hides once none is left.
TEST_F(DirectionArrowTest, TargetRemovedTurnsToTheNearestEnemyAliveThenHides) {
  SceneObject& arrow = makeArrow("Arrow");
  auto* look = arrow.getComponent<MyLookAt>();
  const auto enemyAt = [&](const std::string& name, float x, bool gunner) -> SceneObject& {
    SceneObject& e = engine.world().create(name);
    e.setTag(gunner ? "Enemy" : "Enemy2");
    if (gunner)
      e.addComponent<EnemyAI2>();
    else
      e.addComponent<EnemyAI>();
    e.transform().setPosition({x, 0, 0});
    return e;
  };
  SceneObject& first = enemyAt("First", 30, false);
  SceneObject& far = enemyAt("Far", 80, true);
  SceneObject& near = enemyAt("Near", -40, false);
  // At 10 and 5 units these two are nearer than the expected choices, so picking by distance alone
  // would fail.
  enemyAt("Dead", 10, true).getComponent<EnemyAI2>()->isDead = true;
  enemyAt("Elsewhere", 5, false).setActive(false);
  look->target = &first;
  engine.step(1);
  EXPECT_EQ(text(arrow), "Targets: 30 M");

  engine.world().destroy(first);
  engine.step(2);
  // Near stands at x = -40, and its distance of 40 beats Far's 80.
  EXPECT_EQ(look->target.get(), &near);
  EXPECT_EQ(text(arrow), "Targets: 40 M");
  engine.world().destroy(near);
  engine.step(2);
  EXPECT_EQ(look->target.get(), &far);
  EXPECT_EQ(text(arrow), "Targets: 80 M");
  EXPECT_TRUE(arrow.activeSelf());
  engine.world().destroy(far);
  engine.step(2);
  EXPECT_FALSE(arrow.activeSelf()) << "nothing left to point at";
}

}  // namespace
