// Every level won by kills, in the real "GamePlay" scene: the level's own
// enemies die by the game's damage paths (a dropped prop, a grenade's blast,
// fire), they count into the kill table, and the completion panel follows.

#include <gtest/gtest.h>

#include <functional>

#include "gameplay/LevelStart.h"
#include "hero/Player.h"
#include "npc/EnemyAI.h"
#include "npc/EnemyAI2.h"
#include "npc/Grenade.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "state/GameConstants.h"
#include "support/CaseNames.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

enum class Weapon { Crate, Grenade, Fire };

struct KillCase {
  int level;
  int kills;      // the count that wins the level
  int enemies;    // placed in the level
  Weapon weapon;  // what kills them here
};

class EnemyKillsTest : public ::testing::TestWithParam<KillCase> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(startLevelPastBriefing(engine, GetParam().level));
    placeHeroOutOfReach();
  }
  void TearDown() override { GameConstants::reset(); }

  // The hero only looks on here: the enemies the strikes stir up chase him, and they must not end
  // the level first. He waits at the junction in the city's corner farthest from them, some 300 m
  // or more away, across ground they cover at under 4 m/s.
  void placeHeroOutOfReach() {
    Vec3 centre(0);
    for (SceneObject* enemy : alive()) centre += enemy->transform().position();
    SceneObject& hero = engine.at("Hero");
    hero.transform().setPosition({centre.x > 0 ? -240 : 240, 1, centre.z > 0 ? -240 : 240});
    hero.getComponent<Rigidbody>()->stop();
    engine->subsystem<Physics>()->syncTransforms();
    heroHealth = hero.getComponent<Player>()->currentHealth;
  }
  SceneObject& level() { return engine.at("Levels/Level" + std::to_string(GetParam().level)); }
  // The level's enemies still standing.
  std::vector<SceneObject*> alive() {
    std::vector<SceneObject*> out;
    for (EnemyAI* e : level().getComponentsInChildren<EnemyAI>())
      if (!e->isDead) out.push_back(&e->object());
    for (EnemyAI2* e : level().getComponentsInChildren<EnemyAI2>())
      if (!e->isDead) out.push_back(&e->object());
    return out;
  }
  static bool dead(SceneObject& enemy) {
    if (auto* e = enemy.getComponent<EnemyAI>()) return e->isDead;
    return enemy.getComponent<EnemyAI2>()->isDead;
  }
  // A loose crate dropped from above the enemy's head, where a running enemy will be when it
  // comes down.
  void dropCrate(SceneObject& enemy) {
    SceneObject& crate = engine.world().create("Crate");
    crate.setTag("Moveable");
    Vec3 lead(0);
    if (auto* agent = enemy.getComponent<NavMeshAgent>()) lead = agent->velocity() * 0.7f;
    crate.transform().setPosition(enemy.transform().position() + lead + Vec3(0, 4.5f, 0));
    crate.addComponent<BoxCollider>()->size = {1.2f, 1.2f, 1.2f};
    crate.addComponent<Rigidbody>()->mass = 40;
    engine.world().destroy(crate, 0.9f);
  }
  void grenadeAt(SceneObject& enemy) {
    SceneObject& charge = engine.world().create("Grenade");
    charge.transform().setPosition(enemy.transform().position() + Vec3(0.8f, 0.3f, 0));
    charge.addComponent<Grenade>()->delayTime = 0.2f;
  }
  void fireAt(SceneObject& enemy) {
    SceneObject* fire = engine->scenes().instantiatePrefab("Fire");
    fire->transform().setPosition(enemy.transform().position());
    engine.world().destroy(*fire, 1.5f);
  }
  void strike(SceneObject& enemy) {
    switch (GetParam().weapon) {
      case Weapon::Crate:
        dropCrate(enemy);
        break;
      case Weapon::Grenade:
        grenadeAt(enemy);
        break;
      case Weapon::Fire:
        fireAt(enemy);
        break;
    }
  }
  bool completeShown() { return engine.world().findPath("Panels/Complete")->activeSelf(); }

  testing_support::TestEngine engine;
  int heroHealth = 0;  // when the strikes begin
};

TEST_P(EnemyKillsTest, TheLevelsEnemiesDieByTheGamesOwnDamageAndWinIt) {
  const KillCase& c = GetParam();
  const int placed = static_cast<int>(alive().size());
  ASSERT_EQ(placed, c.enemies) << "the level's enemies";
  int rounds = 0;
  while (GameConstants::enemyDeadCount < c.kills && rounds++ < 40) {
    std::vector<SceneObject*> standing = alive();
    ASSERT_FALSE(standing.empty());
    Ref<SceneObject> enemy = standing.front();
    strike(*enemy);
    for (int i = 0; i < 60 && !dead(*enemy) && GameConstants::enemyDeadCount < c.kills; ++i)
      engine.step(1);
    EXPECT_EQ(GameConstants::enemyDeadCount, placed - static_cast<int>(alive().size()))
        << "each death counts once";
  }
  ASSERT_EQ(GameConstants::enemyDeadCount, c.kills) << "level " << c.level;
  if (c.level == 8) {
    EXPECT_TRUE(completeShown()) << "the eighth kill completes the level at once";
  } else {
    EXPECT_FALSE(completeShown());
    engine.advance(1.4);
    EXPECT_FALSE(completeShown());
    engine.advance(0.2);
    EXPECT_TRUE(completeShown()) << "1.5 s after the winning kill";
  }
  EXPECT_TRUE(GameConstants::isLevelComplete);
  EXPECT_EQ(GameConstants::activeLevel, c.level + 1);
  EXPECT_FALSE(engine.world().findPath("Panels/Fail")->activeSelf());
  EXPECT_EQ(engine.at("Hero").getComponent<Player>()->currentHealth, heroHealth)
      << "out of the enemies' reach";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, EnemyKillsTest,
    ::testing::Values(KillCase{1, 1, 1, Weapon::Crate}, KillCase{2, 1, 1, Weapon::Crate},
                      KillCase{3, 1, 1, Weapon::Fire}, KillCase{4, 2, 2, Weapon::Grenade},
                      KillCase{6, 3, 4, Weapon::Grenade}, KillCase{7, 6, 6, Weapon::Crate},
                      KillCase{8, 8, 8, Weapon::Crate}),
    testing_support::NameFromLevel());

}  // namespace
