// The melee enemy, its vision sweep and the plain path-walking enemy, stepped
// headless on a flat street.

#include "npc/Enemy.h"
#include "npc/EnemyAI.h"
#include "npc/EnemyFixture.h"
#include "npc/PlayerDetect.h"
#include "platform/kits/SplinePathMover.h"

using namespace engine;

namespace {

// Each test builds its own enemy, then moves time by hand with step or advance and reads the
// results from public fields and animator parameters. Punches, thrown objects and fire are
// delivered by calling the enemy's trigger, collision and particle handlers directly, so the
// health sums don't depend on physics contacts. The vision tests instead let a detector sweep on
// its own while the clock runs.
class EnemyAITest : public EnemyFixture {
 protected:
  // The same health goes to the body and to currentHealth so the two start equal. The bar is taken
  // from the end of bars, so it has to be picked up before another body is made.
  EnemyAI& melee(Vec3 at, int health = 100, float stopDistance = 2) {
    SceneObject& o = enemyBody("Robot", at, static_cast<float>(health));
    o.setTag("Enemy2");
    auto* ai = o.addComponent<EnemyAI>();
    ai->gpm = gpm;
    ai->currentHealth = health;
    ai->stopDistance = stopDistance;
    ai->healthBar = bars.back();
    return *ai;
  }
  // A detector 1.5 above the enemy, facing +z at the start.
  PlayerDetect& eyes(EnemyAI& ai) {
    // As a child of the enemy, the detector moves and turns with it.
    SceneObject& o = world().create("Eyes", &ai.object());
    o.transform().setLocalPosition({0, 1.5f, 0});
    return *o.addComponent<PlayerDetect>();
  }
};

TEST_F(EnemyAITest, TheSweepSwingsSeventyDegreesEitherSideOncePerSecondAndStopsWhilePaused) {
  EnemyAI& ai = melee({0, 0, 0});
  PlayerDetect& detect = eyes(ai);
  // Turned before the first step because the sweep is centred on the starting yaw: 20 + 70 gives
  // the end at 90 and 20 - 70 the end at -50, checked below as pointA and pointB.
  detect.object().transform().setEulerAngles({0, 20, 0});
  // About 70.7 away, beyond the 50 long ray, so the sweep is measured with no hero in sight.
  placeHero({50, 0, 50});
  engine.step(1);
  struct Case {
    double at;
    float yaw;
  };
  // A full cycle falls from 90 through 20 to -50 and climbs back within one second. The 1e-6
  // margin keeps rounding in the summed frame times from adding a frame too many.
  for (const Case& c : {Case{0.25, 20}, Case{0.5, -50}, Case{0.75, 20}, Case{1.0, 90}}) {
    while (engine->clock().time() + 1e-6 < c.at) engine.step(1);
    ASSERT_NEAR(engine->clock().time(), c.at, 1e-6);
    const float yaw = detect.object().transform().eulerAngles().y;
    // Angles are compared modulo a full turn: a yaw reported as 310 minus the expected -50 is 360,
    // whose remainder is 0.
    EXPECT_NEAR(std::remainder(yaw - c.yaw, 360.0f), 0, 0.01) << "at " << c.at << " s";
  }
  // Frames still run at time scale 0, so the ten steps below would show any sweep that ignored the
  // pause.
  engine->clock().setTimeScale(0);
  const float frozen = detect.object().transform().eulerAngles().y;
  engine.step(10);
  EXPECT_FLOAT_EQ(detect.object().transform().eulerAngles().y, frozen);
  EXPECT_FLOAT_EQ(detect.pointA.y, 90);
  EXPECT_FLOAT_EQ(detect.pointB.y, -50);
}

TEST_F(EnemyAITest, TheSweepSeesTheHeroInItsArcWithinRangeOnly) {
  struct Case {
    float yaw, range;
    bool seen;
  };
  // The arc is centred on +z (yaw 0) and spans 140 degrees; the ray is 50 long.
  for (const Case& c : {Case{0, 30, true}, Case{0, 55, false}, Case{60, 40, true},
                        Case{-60, 20, true}, Case{80, 20, false}, Case{180, 10, false}}) {
    GameConstants::reset();
    EnemyAI& ai = melee({0, 0, 0});
    PlayerDetect& detect = eyes(ai);
    detect.speed = 0.2f;  // a slow sweep: the ray passes every direction of the arc closely
    const float a = glm::radians(c.yaw);
    // Yaw 0 is +z, so sine gives x and cosine gives z: yaw 60 at range 40 puts the hero near
    // (34.6, 0, 20). Yaw 80 misses because the arc ends at 70, and range 55 because the ray ends
    // at 50.
    placeHero({c.range * std::sin(a), 0, c.range * std::cos(a)});
    engine.advance(10.5);
    EXPECT_EQ(ai.playerDetected, c.seen) << c.yaw << " deg, " << c.range << " m";
    EXPECT_EQ(param(ai.object(), "playerDetected"), c.seen);
    world().destroy(ai.object());
    // A frame for the removal to finish, so the old enemy is gone before the next case.
    engine.step(1);
  }
}

TEST_F(EnemyAITest, AnUnawareEnemyMeasuresButNeitherTurnsNorChases) {
  EnemyAI& ai = melee({0, 0, 0});
  // A 6-8-10 triangle: the distance is 10 and the direction to the hero is (0.6, 0.8), which the
  // forward vector must match once the enemy is aware.
  placeHero({6, 0, 8});
  engine.step(5);
  EXPECT_NEAR(ai.distance, 10, 0.05);
  EXPECT_FALSE(ai.getComponent<NavMeshAgent>()->hasDestination());
  EXPECT_NEAR(ai.transform().eulerAngles().y, 0, 1e-3);
  // Touching the hero is what makes the enemy aware; the same position then yields both a
  // destination and a turn.
  ai.onTriggerEnter(*hero);
  engine.step(1);
  EXPECT_TRUE(ai.getComponent<NavMeshAgent>()->hasDestination());
  const Vec3 f = ai.transform().forward();
  EXPECT_NEAR(f.x, 0.6f, 0.05f);
  EXPECT_NEAR(f.z, 0.8f, 0.05f);
}

TEST_F(EnemyAITest, TheHuntAttacksFromStopDistanceInclusive) {
  EnemyAI& ai = melee({0, 0, 0}, 100, 3);
  // Without this the hunt would close the gap, and the distance would no longer be the one each
  // case sets.
  ai.getComponent<NavMeshAgent>()->speed = 0;  // stands where it is
  ai.playerDetected = true;
  // The order matters: 3.01 after 3.0 shows that the flag is cleared again, and 2.0 that it comes
  // back.
  for (float d : {3.0f, 3.01f, 2.0f}) {
    placeHero({0, 0, d});
    engine.step(1);
    EXPECT_EQ(param(ai.object(), "isClose"), d <= 3.0f) << d;
  }
}

TEST_F(EnemyAITest, OnePunchCountsOnceWithinATenthOfASecond) {
  EnemyAI& ai = melee({0, 0, 0});
  SceneObject& fist = tagged("Fist", "punch");
  engine.step(1);
  ai.onTriggerEnter(fist);
  engine.advance(0.05);
  ai.onTriggerEnter(fist);
  // 100 - 20 = 80; the second touch falls inside the tenth of a second and takes nothing.
  EXPECT_EQ(ai.currentHealth, 80) << "0.05 s apart: one punch";
  EXPECT_TRUE(ai.playerDetected);
  engine.advance(0.1);
  ai.onTriggerEnter(fist);
  EXPECT_EQ(ai.currentHealth, 60) << "0.15 s after the first: counted again";
  EXPECT_FLOAT_EQ(bars.back()->value, 60);
}

TEST_F(EnemyAITest, AThrownObjectHurtsAndStaggersForHalfASecond) {
  for (const char* tag : {"Traffic", "Moveable", "ped"}) {
    EnemyAI& ai = melee({0, 0, 0});
    engine.step(1);
    ai.onCollisionEnter(struckBy(tag));
    // A struck enemy loses 34, so 100 becomes 66 for each of the three tags.
    EXPECT_EQ(ai.currentHealth, 66) << tag;
    EXPECT_TRUE(ai.playerDetected);
    EXPECT_TRUE(param(ai.object(), "isHit"));
    // Checked at 0.45 s and again at 0.55 s, on either side of the half second stagger.
    engine.advance(0.45);
    EXPECT_TRUE(param(ai.object(), "isHit"));
    engine.advance(0.1);
    EXPECT_FALSE(param(ai.object(), "isHit"));
    world().destroy(ai.object());
  }
  EnemyAI& ai = melee({0, 0, 0});
  ai.onCollisionEnter(struckBy("Untagged"));
  EXPECT_EQ(ai.currentHealth, 100);
}

// A prefab tunes its enemy by field name: the damages and the stagger are fields, not numbers
// of the code's own.
TEST_F(EnemyAITest, ItsDamagesAndStaggerAreFieldsAPrefabSets) {
  EnemyAI& ai = melee({0, 0, 0});
  for (const char* setting : {R"(["punchDamage", 7])", R"(["struckDamage", 11])",
                              R"(["fireDamage", 5])", R"(["hitStagger", 1.0])"}) {
    // Each setting is a pair of field name and value, set by name through the type's reflection;
    // an empty result means that it was accepted.
    const Json field = Json::parse(setting);
    ASSERT_EQ(ai.type().field(field[0].get<std::string>())->set(ai, field[1], nullptr), "");
  }
  engine.step(1);
  ai.onTriggerEnter(tagged("Fist", "punch"));
  // The three new damages add up in turn: 100 - 7 = 93, 93 - 11 = 82, 82 - 5 = 77.
  EXPECT_EQ(ai.currentHealth, 93);
  ai.onCollisionEnter(struckBy("Traffic"));
  EXPECT_EQ(ai.currentHealth, 82);
  ai.onParticleCollision(tagged("Flames", "Fire"));
  EXPECT_EQ(ai.currentHealth, 77);
  engine.advance(0.9);
  EXPECT_TRUE(param(ai.object(), "isHit")) << "staggered for its own second";
  engine.advance(0.2);
  EXPECT_FALSE(param(ai.object(), "isHit"));
}

TEST_F(EnemyAITest, FireTakesTwoPerReportSoDefaultHealthLastsTwoReports) {
  EnemyAI& ai = melee({0, 0, 0}, 3);
  SceneObject& fire = tagged("Flames", "Fire");
  SceneObject& smoke = tagged("Smoke", "Untagged");
  // Smoke comes first and must take nothing: one fire report then leaves 3 - 2 = 1, and the second
  // brings it to -1 and kills.
  ai.onParticleCollision(smoke);
  ai.onParticleCollision(fire);
  EXPECT_EQ(ai.currentHealth, 1);
  EXPECT_FALSE(ai.isDead);
  ai.onParticleCollision(fire);
  EXPECT_TRUE(ai.isDead);
}

TEST_F(EnemyAITest, DeathCountsOnceThenTheBodySinksAndIsRemoved) {
  EnemyAI& ai = melee({0, 0, 0}, 100);
  // The Ref turns false once the object is destroyed, so the removal can be tested after the plain
  // reference is no longer usable.
  Ref<SceneObject> robot = &ai.object();
  engine.step(1);
  ai.Damage(1000);  // water
  EXPECT_TRUE(ai.isDead);
  EXPECT_TRUE(param(*robot, "isDead"));
  EXPECT_EQ(GameConstants::enemyDeadCount, 1);
  ai.Damage(34);
  // 100 - 1000 = -900, then -900 - 34 = -934.
  EXPECT_EQ(ai.currentHealth, -934) << "damage after death still counts against health";
  EXPECT_EQ(GameConstants::enemyDeadCount, 1) << "but there is no second death";
  const float y0 = robot->transform().position().y;
  engine.advance(2.95);
  EXPECT_FALSE(ai.isSinking);
  EXPECT_NEAR(robot->transform().position().y, y0, 0.01);
  engine.advance(0.1);
  EXPECT_TRUE(ai.isSinking);
  engine.advance(2.85);
  ASSERT_TRUE(robot);
  // This is 5.9 s after the blow. Sinking began at 3 s, so the body has gone down for 2.9 s at 2.5
  // units a second, 7.25 in all.
  EXPECT_NEAR(robot->transform().position().y, y0 - 2.5 * 2.9, 0.15);
  engine.advance(0.2);
  EXPECT_FALSE(robot) << "removed 6 s after the fatal blow";
}

TEST_F(EnemyAITest, TheLastEnemyToStartTakesTheFirstArrow) {
  EnemyAI& first = melee({5, 0, 0});
  engine.step(1);
  EXPECT_EQ(arrow->getComponent<MyLookAt>()->target.get(), &first.object());
  EnemyAI& second = melee({-5, 0, 0});
  engine.step(1);
  // Each enemy takes over the arrow's target as it starts, so the first one loses it without
  // dying.
  EXPECT_EQ(arrow->getComponent<MyLookAt>()->target.get(), &second.object());
}

TEST_F(EnemyAITest, APlainEnemyDiesOnceAndStopsOnItsPath) {
  SceneObject& o = world().create("Walker");
  o.addComponent<Animator>();
  auto* mover = o.addComponent<SplinePathMover>();
  auto* body = o.addComponent<Rigidbody>();
  // A body on a child, as in a ragdoll, must be made kinematic too, not just the one on the root.
  SceneObject& part = world().create("Arm", &o);
  auto* partBody = part.addComponent<Rigidbody>();
  Enemy* e = o.addComponent<Enemy>();
  engine.step(1);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_TRUE(partBody->isKinematic);
  EXPECT_EQ(e->hp, 10);
  e->Damage(3);
  e->Damage(3);
  e->Damage(3);
  EXPECT_EQ(e->hp, 1);
  EXPECT_FALSE(e->isDead);
  e->Damage(10);
  EXPECT_TRUE(e->isDead);
  EXPECT_TRUE(o.getComponent<Animator>()->getBool("isDead"));
  EXPECT_FALSE(mover->isMoving());
  e->Damage(10);
  // 10 - 9 = 1, then 1 - 10 = -9, and the last blow changes nothing. EnemyAI differs here: its
  // health goes on falling after death.
  EXPECT_EQ(e->hp, -9) << "a dead enemy ignores damage";
  EXPECT_TRUE(body->isKinematic) << "the death is played by the animation";
}

}  // namespace
