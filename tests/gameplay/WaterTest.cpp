// Water drowns: the hero who comes down in the river fails the level once, and
// an enemy of either kind that touches it dies at once and counts as a kill.

#include "gameplay/DestinationPoint.h"
#include "gameplay/LevelStart.h"
#include "hero/Player.h"
#include "npc/EnemyAI.h"
#include "npc/EnemyAI2.h"
#include "npc/EnemyFixture.h"

using namespace engine;

namespace {

TEST(WaterTest, TheHeroComingDownInTheRiverFailsTheLevel) {
  testing_support::TestEngine engine;
  ASSERT_NO_FATAL_FAILURE(startLevelPastBriefing(engine, 1));
  SceneObject& hero = engine.at("Hero");
  auto* body = hero.getComponent<Rigidbody>();
  // Up above the roofs, across to the middle of the river at a walker's pace per frame, then let
  // go.
  const Vec3 from = hero.transform().position();
  const Vec3 over(from.x, 40, 70);
  const Vec3 path[] = {Vec3(from.x, 40, from.z), over};
  Vec3 at = from;
  for (const Vec3& to : path)
    while (glm::length(to - at) > 0.01f) {
      const Vec3 d = to - at;
      at += glm::length(d) > 0.5f ? glm::normalize(d) * 0.5f : d;
      hero.transform().setPosition(at);
      if (body) body->stop();
      engine.step(1);
    }
  EXPECT_FALSE(engine.world().findPath("Panels/Fail")->activeSelf());
  for (int i = 0; i < 60 * 5 && !engine.world().findPath("Panels/Fail")->activeSelf(); ++i)
    engine.step(1);
  EXPECT_TRUE(engine.world().findPath("Panels/Fail")->activeSelf()) << "drowned";
  EXPECT_LT(hero.transform().position().y, 0);
  EXPECT_FALSE(GameConstants::isLevelComplete);
  GameConstants::reset();
}

class WaterEnemiesTest : public EnemyFixture {};

TEST_F(WaterEnemiesTest, EnemiesOfBothKindsDieInTheWaterAndCount) {
  GameConstants::activeLevel = 4;  // won by two kills
  SceneObject& water = tagged("Water", "Water");
  water.addComponent<BoxCollider>()->size = {20, 1, 20};
  water.addComponent<DestinationPoint>()->gpm = gpm;
  SceneObject& robot = enemyBody("Robot", {30, 0, 0}, 100);
  robot.setTag("Enemy2");
  auto* melee = robot.addComponent<EnemyAI>();
  melee->gpm = gpm;
  melee->healthBar = bars.back();
  SceneObject& gunman = enemyBody("Gunman", {-30, 0, 0}, 100);
  gunman.setTag("Enemy");
  auto* gunner = gunman.addComponent<EnemyAI2>();
  gunner->gpm = gpm;
  gunner->player = hero;
  gunner->healthBar = bars.back();
  placeHero({0, 0, 50});
  engine.step(1);
  auto touch = [&](SceneObject& o) {
    Collision c;
    c.other = &o;
    water.getComponent<DestinationPoint>()->onCollisionEnter(c);
  };
  touch(robot);
  touch(gunman);
  EXPECT_TRUE(melee->isDead);
  EXPECT_TRUE(gunner->isDead);
  EXPECT_EQ(GameConstants::enemyDeadCount, 2);
  EXPECT_FALSE(gpm->adCheck) << "an enemy drowning does not end the level at once";
  engine.advance(1.6);
  EXPECT_TRUE(GameConstants::isLevelComplete) << "the kills count for the kill table";
}

}  // namespace
