// The enemy and fire prefabs placed in the "GamePlay" scene at level 1's start:
// they load without content errors, notice the hero, hunt it on the navigation
// mesh, fight and die by the game's own damage paths.

#include <gtest/gtest.h>

#include "gameplay/GamePlayManager.h"
#include "hero/Player.h"
#include "npc/EnemyAI.h"
#include "npc/EnemyAI2.h"
#include "npc/MuzzleFire.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Slider.h"
#include "state/GameConstants.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Each test loads the scene afresh, places prefabs at a distance from the hero's start and lets
// the real engine run: sight, navigation, triggers and particles drive the enemies, and no handler
// is called by hand. The results are read from the AI components, the hero's health and the
// process-wide death count. Tests that loop over several prefabs destroy each enemy before placing
// the next, since all share one hero.
class EnemyPrefabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::reset();
    // Set after the reset, which would clear it, and before the load, so that the scene starts at
    // this level.
    GameConstants::activeLevel = 1;
    engine.load("GamePlay");
    gpm = engine.world().findPath("GameManager")->getComponent<GamePlayManager>();
    hero = gpm->player.get();
    heroStart = hero->transform().position();
    // A mark in the log, not a count of errors: contentErrors looks only at lines written after
    // the scene was loaded.
    errorsBefore = log().lines().size();
  }
  void TearDown() override { GameConstants::reset(); }
  // A prefab instance `along` metres down the street from the hero's start (+x), wired as a
  // scene would.
  SceneObject& place(const char* prefab, float along) {
    // A prefab can't hold references to objects of the scene, so the manager and the hero are
    // filled in below before the first frame runs.
    SceneObject* o = engine->scenes().instantiatePrefab(prefab);
    EXPECT_NE(o, nullptr) << prefab;
    o->transform().setPosition(heroStart + Vec3(along, 0, 0));
    // Yaw -90 turns the forward direction from +z to -x, towards the hero.
    o->transform().setEulerAngles({0, -90, 0});  // looking back up the street
    if (auto* ai = o->getComponent<EnemyAI>()) ai->gpm = gpm;
    if (auto* ai = o->getComponent<EnemyAI2>()) {
      ai->gpm = gpm;
      ai->player = hero;
    }
    return *o;
  }
  int contentErrors() const {
    int n = 0;
    const auto& lines = log().lines();
    for (size_t i = errorsBefore; i < lines.size(); ++i)
      n += lines[i].find("Content error") != std::string::npos;
    return n;
  }

  testing_support::TestEngine engine;
  GamePlayManager* gpm = nullptr;
  SceneObject* hero = nullptr;
  Vec3 heroStart{0};
  size_t errorsBefore = 0;
};

TEST_F(EnemyPrefabsTest, EveryEnemyKindIsTaggedForItsAiAndLoadsClean) {
  const std::pair<const char*, const char*> kinds[] = {{"EnemyRobot", "Enemy2"},
                                                       {"EnemyGangster", "Enemy2"},
                                                       {"EnemyTerrorist", "Enemy"},
                                                       {"EnemyRobber", "Enemy"}};
  float along = 30;
  for (auto [prefab, tag] : kinds) {
    // The distance grows before it is used, so the four stand at 35, 40, 45 and 50 metres and
    // don't overlap.
    SceneObject& o = place(prefab, along += 5);
    EXPECT_EQ(o.tag(), tag) << prefab;
    // Checked in both directions: the tag must go with its own AI, and the other AI must be
    // absent.
    EXPECT_EQ(o.getComponent<EnemyAI>() != nullptr, std::string(tag) == "Enemy2") << prefab;
    EXPECT_EQ(o.getComponent<EnemyAI2>() != nullptr, std::string(tag) == "Enemy") << prefab;
  }
  // Errors may also come from the first frames, so the enemies run for a second before the log is
  // read.
  engine.advance(1);
  EXPECT_EQ(contentErrors(), 0);
}

TEST_F(EnemyPrefabsTest, AMeleeEnemySeesTheHeroRunsUpAndStrikes) {
  // The weapon's trigger notices only dynamic bodies (the hero's), not the crowd or the street.
  for (const char* prefab : {"EnemyRobot", "EnemyGangster"}) {
    SCOPED_TRACE(prefab);
    SceneObject& enemy = place(prefab, 25);
    auto* ai = enemy.getComponent<EnemyAI>();
    Player* health = hero->getComponent<Player>();
    // Read anew for each prefab, because the hero keeps the wounds from the one before.
    const int before = health->currentHealth;
    // At 25 metres the hero is within the 50 long ray; the time lets the sweep pass over him.
    engine.advance(4.2);
    EXPECT_TRUE(ai->playerDetected) << "its vision sweep found the hero";
    engine.advance(8);
    EXPECT_LT(ai->distance, 2.2f) << "it ran up on the navigation mesh";
    EXPECT_LT(health->currentHealth, before) << "and its weapon hurt the hero";
    EXPECT_EQ(contentErrors(), 0);
    // Left alive, the first enemy could go on striking and pass the health check for the second.
    engine.world().destroy(enemy);
    engine.step();
  }
}

TEST_F(EnemyPrefabsTest, AGunnerThatIsWalkedIntoShootsALineAtTheHero) {
  SceneObject& gunner = place("EnemyTerrorist", 3.5f);
  auto* ai = gunner.getComponent<EnemyAI2>();
  engine.advance(0.5);
  EXPECT_TRUE(ai->playerDetected) << "the hero stands in its trigger volume";
  auto* line = gunner.transform().find("Gun")->object().getComponent<LineRenderer>();
  bool shown = false;
  // Stepped frame by frame for at most 90 frames, stopping on the first one that shows the line,
  // so its end is read while the shot is on screen.
  for (int i = 0; i < 90 && !shown; ++i) {
    engine.step(1);
    shown = line->enabled();
  }
  ASSERT_TRUE(shown);
  const Vec3 end = line->getPosition(1);
  // Height is dropped from both points, since the shot may end anywhere up the hero's body; only
  // the distance on the ground counts.
  EXPECT_LT(glm::distance(Vec3(end.x, 0, end.z), Vec3(heroStart.x, 0, heroStart.z)), 0.6f)
      << "the shot line ends at the hero";
  EXPECT_LT(hero->getComponent<Player>()->currentHealth, 3);
  EXPECT_EQ(contentErrors(), 0);
}

// An enemy notices the hero walking into its trigger volume; once it hunts him the volume is
// switched off (it has nothing left to notice).
TEST_F(EnemyPrefabsTest, AnEnemyTheHeroWalksIntoHuntsHimAndStopsSensing) {
  for (const char* prefab : {"EnemyRobot", "EnemyGangster", "EnemyTerrorist", "EnemyRobber"}) {
    SCOPED_TRACE(prefab);
    SceneObject& enemy = place(prefab, 2.5f);
    auto* sense = enemy.transform().find("Sense")->object().getComponent<Collider>();
    // The volume has to be on at first, or finding it off at the end would prove nothing.
    ASSERT_TRUE(sense->enabled());
    engine.advance(0.2);
    auto* melee = enemy.getComponent<EnemyAI>();
    auto* gunner = enemy.getComponent<EnemyAI2>();
    // Each prefab carries just one of the two AI components, so the missing one is null and the
    // other is asked.
    EXPECT_TRUE(melee ? melee->playerDetected : gunner->playerDetected);
    EXPECT_FALSE(sense->enabled());
    engine.world().destroy(enemy);
    engine.step();
  }
}

TEST_F(EnemyPrefabsTest, AnEnemyStandingInAFireBurnsToDeathAndCountsOnce) {
  SceneObject& fire = place("Fire", 40);
  SceneObject& robot = place("EnemyGangster", 40);
  // Keeps the enemy in the flames even if it notices the hero and starts to hunt.
  robot.getComponent<NavMeshAgent>()->speed = 0;
  auto* ai = robot.getComponent<EnemyAI>();
  Ref<SceneObject> body = &robot;
  // Ends at death or after 1200 frames, 20 s at 60 frames a second, so an enemy that doesn't burn
  // fails the test instead of hanging it.
  for (int i = 0; i < 60 * 20 && !ai->isDead; ++i) engine.step(1);
  EXPECT_TRUE(ai->isDead) << "fire takes 2 per report";
  EXPECT_EQ(GameConstants::enemyDeadCount, 1);
  EXPECT_FLOAT_EQ(
      robot.transform().find("HealthBar")->find("Bar")->object().getComponent<Slider>()->value, 0);
  // Just past the 6 s from death to removal. The fire still burns where the body lies, so the
  // count is checked again for a second death.
  engine.advance(6.2);
  EXPECT_FALSE(body) << "sunk and removed";
  EXPECT_EQ(GameConstants::enemyDeadCount, 1);
  EXPECT_TRUE(fire.activeInHierarchy());
  EXPECT_EQ(contentErrors(), 0);
}

}  // namespace
