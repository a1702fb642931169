// The black-hole power on a flat street: the game's own car, walker and enemy
// prefabs seized through the power button ("Fire2"), carried, thrown and
// restored, stepped headless.

#include <gtest/gtest.h>

#include "gameplay/GamePlayManager.h"
#include "hero/PlayerPowers.h"
#include "npc/EnemyAI.h"
#include "npc/EnemyAI2.h"
#include "npc/MuzzleFire.h"
#include "npc/StraightTraffic.h"
#include "npc/Traffic.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/kits/SplinePathMover.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "state/GameConstants.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Builds a small street in code, with the hero at the origin and the camera behind him, and wires
// a GamePlayManager and a PlayerPowers to it. Tests place a prefab, aim the camera at it and press
// the power: the first press seizes what the camera looks at, the next one throws it. Results are
// read from DraggingItem, the object's own components and the GameConstants flags, which are reset
// before and after because they outlive a test.
class PlayerPowersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::reset();
    NavGeometry g;
    // The walkable top at y = 0 matches the top of the ground collider below, whose centre is at
    // -0.5 with a height of 1. Agents and physics therefore agree on the floor.
    g.addBox({-60, -1, -60}, {60, 0, 60});
    ASSERT_TRUE(engine->subsystem<Navigation>()->build(g));
    SceneObject& ground = world().create("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>()->size = {120, 1, 120};

    hero = &world().create("Hero");
    hero->setTag("Player");
    hero->addComponent<Animator>();
    camera = &world().create("MainCamera");
    camera->transform().setPosition({0, 1.5f, -4});  // looking along +z over the hero
    // A child of the camera, so the point that a held object is drawn to moves with the view.
    marker = &world().create("BlackHole", camera);
    // The marker, rings and button start hidden so that a test can tell the power showed them.
    marker->setActive(false);
    rings = &world().create("HeadRings");
    rings->setActive(false);
    button = &world().create("Power");
    button->setActive(false);
    gpm = world().create("GameManager").addComponent<GamePlayManager>();
    gpm->player = hero;
    gpm->mainCam = camera;
    gpm->headRings = rings;
    gpm->lavitateBtn = button;
    powers = hero->addComponent<PlayerPowers>();
    powers->gpm = gpm;
    powers->blackHole = marker;
    // One frame lets the new components start before a test uses them.
    engine.step(1);
  }
  void TearDown() override { GameConstants::reset(); }

  World& world() { return engine.world(); }
  // A prefab instance `ahead` metres along the view, wired as the scene would.
  SceneObject& place(const char* prefab, float ahead) {
    SceneObject* o = engine->scenes().instantiatePrefab(prefab);
    EXPECT_NE(o, nullptr) << prefab;
    // The distance counts from the origin, where the hero stands, and not from the camera 4 behind
    // it: 10 here is 14 from the camera.
    o->transform().setPosition({0, 0, ahead});
    // A prefab can't hold links to this scene's objects, so whichever of these components it has
    // gets them here, before its first frame.
    if (auto* t = o->getComponent<Traffic>()) t->gpm = gpm;
    if (auto* ai = o->getComponent<EnemyAI>()) ai->gpm = gpm;
    if (auto* ai = o->getComponent<EnemyAI2>()) {
      ai->gpm = gpm;
      ai->player = hero;
    }
    engine.step(1);
    return *o;
  }
  // The camera looks at the middle of `o`'s body.
  void aimAt(SceneObject& o, float height = 1) {
    // Prefabs have their origin at the feet, hence the 1 up. Pass 0 for a box whose position is
    // its centre.
    camera->transform().lookAt(o.transform().position() + Vec3(0, height, 0));
  }
  // Takes two frames, one down and one up, so that two calls in a row are two separate presses: a
  // seize and then a throw.
  void pressPower() {
    auto* input = engine->subsystem<Input>();
    input->setButton("Fire2", true);
    engine.step(1);
    input->setButton("Fire2", false);
    engine.step(1);
  }
  static Rigidbody& body(SceneObject& o) { return *o.getComponent<Rigidbody>(); }
  // Searches from logStart on, so a test moves logStart forward to ignore older lines. A result of
  // zero or more means the line was found.
  int logged(const std::string& line) { return log().find(line, logStart); }

  testing_support::TestEngine engine;
  SceneObject* hero = nullptr;
  SceneObject* camera = nullptr;
  SceneObject* marker = nullptr;
  SceneObject* rings = nullptr;
  SceneObject* button = nullptr;
  GamePlayManager* gpm = nullptr;
  PlayerPowers* powers = nullptr;
  size_t logStart = 0;
};

TEST_F(PlayerPowersTest, TheSameCarPressedTwiceIsSeizedCarriedThrownAndBlowsUpFourSecondsLater) {
  SceneObject& car = place("TrafficCar", 10);
  // Goes empty when the car is destroyed, so it can be asked at the end, when the plain reference
  // no longer may be used.
  Ref<SceneObject> carRef = &car;
  aimAt(car);
  pressPower();
  ASSERT_EQ(powers->DraggingItem.get(), &car);
  // The light mass is kept from the seizure until the restore sets 1500, so the checks below use
  // it to tell whether the restore has run.
  EXPECT_FLOAT_EQ(body(car).mass, 100);
  EXPECT_TRUE(body(car).isKinematic);
  EXPECT_FALSE(body(car).useGravity);
  EXPECT_FALSE(car.getComponent<SplinePathMover>()->isMoving());
  EXPECT_FALSE(car.getComponent<Traffic>()->enabled());
  EXPECT_FALSE(car.getComponent<StraightTraffic>()->enabled());
  EXPECT_TRUE(rings->activeSelf());
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_TRUE(button->activeSelf());
  EXPECT_TRUE(GameConstants::isCarryingPatient);
  EXPECT_EQ(car.transform().parent(), &camera->transform()) << "carried with the view";

  // Drawn towards the marker, 3 up and 3 to the west of where it stood, at 5 per second.
  const Vec3 goal = Vec3(0, 0, 10) + Vec3(-3, 3, 0);
  EXPECT_NEAR(glm::distance(marker->transform().position(), goal), 0, 1e-3);
  // The goal is (-3, 3, 10), about 4.24 from where the car stood. At 5 per second, 0.2 s brings it
  // 1 closer, and the 1.2 s after that are more than enough for the rest.
  const float before = glm::distance(car.transform().position(), goal);
  engine.advance(0.2);
  EXPECT_NEAR(glm::distance(car.transform().position(), goal), before - 1.0f, 0.1f);
  engine.advance(1.2);
  EXPECT_LT(glm::distance(car.transform().position(), goal), 1e-3) << "on the marker";
  camera->transform().setPosition(camera->transform().position() + Vec3(4, 0, 0));
  engine.step(1);
  EXPECT_NEAR(car.transform().position().x, goal.x + 4, 1e-3) << "and moves with the camera";

  // Hidden by hand to show that the power turns the button on again while it holds something, not
  // just at the seizure.
  button->setActive(false);
  engine.step(1);
  EXPECT_TRUE(button->activeSelf()) << "the power button is shown again while holding";

  // Only lines logged by the throw count from here.
  logStart = log().lines().size();
  pressPower();
  EXPECT_EQ(powers->DraggingItem.get(), nullptr);
  EXPECT_FALSE(GameConstants::isCarryingPatient);
  EXPECT_FALSE(powers->isDragging);
  EXPECT_EQ(car.transform().parent(), nullptr);
  EXPECT_FALSE(body(car).isKinematic);
  EXPECT_TRUE(body(car).useGravity);
  EXPECT_FALSE(rings->activeSelf());
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_GE(logged("1 Traffic"), 0);
  // 3.8 s and then 4.1 s after the throw: the two checks enclose the 4 s delay.
  engine.advance(3.8);
  EXPECT_FLOAT_EQ(body(car).mass, 100);
  engine.advance(0.3);
  EXPECT_FLOAT_EQ(body(car).mass, 1500);
  int blasts = 0;
  world().forEach([&](SceneObject& o) {
    // Only active copies count, so an inactive one would not pass for a second blast.
    blasts += o.name() == "Explosion(Clone)" && o.activeSelf();
    return true;
  });
  EXPECT_EQ(blasts, 1) << "it explodes";
  engine.advance(2.5);
  EXPECT_FALSE(carRef) << "and is removed";
}

TEST_F(PlayerPowersTest, AThrownWalkerGetsTheFixedPushAndIsNeverRestored) {
  powers->power = 9000;  // the walker's push does not use it
  SceneObject& walker = place("StreetWalker", 3);
  aimAt(walker);
  pressPower();
  ASSERT_EQ(powers->DraggingItem.get(), &walker);
  EXPECT_TRUE(walker.getComponent<Animator>()->getBool("isDead"));
  EXPECT_FALSE(walker.getComponent<SplinePathMover>()->enabled());
  EXPECT_FALSE(walker.getComponent<StraightTraffic>()->enabled());
  EXPECT_EQ(walker.transform().parent(), &camera->transform());
  // Hold it 2 units in front of the hero, level with its middle, then throw.
  powers->dragSpeed = 0;
  walker.transform().setPosition({0, 1, 2});
  // Taken just before the throw. An equal count afterwards means that the throw scheduled no call.
  const size_t pending = engine->scheduler().pendingCalls();
  pressPower();
  // Strength 500 falling off over the 5 units, away from the hero's feet, for
  // one 0.02 s step on 70 kg.
  const float d = glm::length(Vec3(0, 1, 2));
  const Vec3 v = body(walker).velocity();
  // With d = 2.236 the falloff leaves 500 * 0.553 = 276, of which 2 / 2.236 points along z, about
  // 247. Over 0.02 s on 70 kg that is about 0.071 units per second.
  EXPECT_NEAR(v.z, 500 * (1 - d / 5) * (2 / d) * 0.02f / 70, 0.002f);
  EXPECT_EQ(engine->scheduler().pendingCalls(), pending) << "nothing will restore it";
  // Longer than both the 2 s recovery of an enemy and the 4 s delay of a car.
  engine.advance(5);
  EXPECT_TRUE(walker.getComponent<Animator>()->getBool("isDead"));
  EXPECT_FALSE(walker.getComponent<SplinePathMover>()->enabled());
}

TEST_F(PlayerPowersTest, AnEnemyThrownFromBeyondTheRangeIsNotPushedButRecoversHurt) {
  struct Case {
    const char* prefab;
    const char* restore;
  };
  // The two enemy kinds run different AI components, so the body below finds out which one is
  // there and reads health and enabled state from it.
  for (const Case& c :
       {Case{"EnemyRobot", "restoreEnemy2"}, Case{"EnemyTerrorist", "restoreEnemy"}}) {
    SceneObject& enemy = place(c.prefab, 12);
    aimAt(enemy);
    pressPower();
    ASSERT_EQ(powers->DraggingItem.get(), &enemy) << c.prefab;
    Animator& anim = *enemy.getComponent<Animator>();
    EXPECT_TRUE(anim.getBool("isLoco"));
    EXPECT_FALSE(enemy.getComponent<NavMeshAgent>()->enabled());
    int health = 0;
    Component* ai = nullptr;
    if (auto* a = enemy.getComponent<EnemyAI>()) {
      ai = a;
      health = a->currentHealth;
    } else {
      auto* g = enemy.getComponent<EnemyAI2>();
      ai = g;
      health = g->currentHealth;
      // The gunman must stop showing fire while he is held.
      EXPECT_FALSE(g->muzzleFire->shouldShow);
    }
    EXPECT_FALSE(ai->enabled());
    // With no drag speed the enemy stays where the next line puts it instead of being drawn to the
    // marker.
    powers->dragSpeed = 0;
    enemy.transform().setPosition({0, 0.5f, 9});  // 9 from the hero: beyond the 5 of the push
    pressPower();
    EXPECT_FALSE(anim.enabled());
    EXPECT_NEAR(body(enemy).velocity().z, 0, 1e-3) << c.prefab << ": no push";
    EXPECT_EQ(powers->tempObj.get(), &enemy);
    // 1.9 s and then 2.1 s after the throw, on either side of the 2 s recovery.
    engine.advance(1.9);
    EXPECT_FALSE(ai->enabled());
    engine.advance(0.2);
    EXPECT_TRUE(ai->enabled()) << c.prefab << " recovers 2 s after the throw";
    EXPECT_TRUE(anim.enabled());
    EXPECT_FALSE(anim.getBool("isLoco"));
    EXPECT_TRUE(enemy.getComponent<NavMeshAgent>()->enabled());
    const int now = enemy.getComponent<EnemyAI>() ? enemy.getComponent<EnemyAI>()->currentHealth
                                                  : enemy.getComponent<EnemyAI2>()->currentHealth;
    // The loss comes with the recovery and not from a push, since this throw gives none.
    EXPECT_EQ(now, health - 34) << c.prefab;
    // Undoes the changes for the next pass, which places its enemy at the same spot and needs the
    // line of sight free.
    powers->dragSpeed = 5;
    world().destroy(enemy);
    engine.step(1);
  }
}

// The throw's tuning is the power's fields, as a prefab sets them by name.
TEST_F(PlayerPowersTest, AThrownEnemysRecoveryAndDamageAreFieldsAPrefabSets) {
  // Both are set before the enemy is seized, so the whole throw runs with the new values.
  ASSERT_EQ(powers->type().field("enemyRecovery")->set(*powers, Json(1.0), nullptr), "");
  ASSERT_EQ(powers->type().field("throwDamage")->set(*powers, Json(12), nullptr), "");
  SceneObject& enemy = place("EnemyRobot", 12);
  aimAt(enemy);
  pressPower();
  ASSERT_EQ(powers->DraggingItem.get(), &enemy);
  auto* ai = enemy.getComponent<EnemyAI>();
  const int health = ai->currentHealth;
  pressPower();
  // 0.9 s and then 1.1 s: the recovery falls between them, at the 1 s set above and not at the
  // default 2 s.
  engine.advance(0.9);
  EXPECT_FALSE(ai->enabled());
  engine.advance(0.2);
  EXPECT_TRUE(ai->enabled()) << "recovers 1 s after the throw";
  EXPECT_EQ(ai->currentHealth, health - 12);
}

// A robot, then a car 0.3 s later and a second car 0.7 s after that: each restore falls due for
// its own throw, so the robot recovers at 2 s and each car blows up 4 s after its own throw.
TEST_F(PlayerPowersTest, ThrowsWithinTheRestoreDelayEachGetTheirOwnRestore) {
  SceneObject& robot = place("EnemyRobot", 12);
  SceneObject& first = place("TrafficCar", 14);
  // The cars go 7 to either side because place() puts everything at x = 0, where the robot would
  // block the view of them.
  first.transform().setPosition({-7, 0, 14});
  SceneObject& second = place("TrafficCar", 14);
  second.transform().setPosition({7, 0, 14});
  engine.step(1);
  // A fatal check inside a lambda leaves only the lambda, so the test itself would go on after a
  // failed throw.
  const auto throwIt = [&](SceneObject& o) {
    aimAt(o);
    pressPower();
    ASSERT_EQ(powers->DraggingItem.get(), &o) << o.name();
    pressPower();
    ASSERT_EQ(powers->DraggingItem.get(), nullptr);
  };
  auto* ai = robot.getComponent<EnemyAI>();
  const int health = ai->currentHealth;
  const Ref<SceneObject> firstRef = &first, secondRef = &second;
  const double t0 = engine->clock().time();
  throwIt(robot);
  // Waits for what is left until 0.3 s after t0, because the presses take time themselves: two
  // presses are four frames, about 0.067 s, which leaves about 0.233 s. The later waits count from
  // t0 in the same way, so the errors don't add up.
  engine.advance(0.3 - (engine->clock().time() - t0));
  throwIt(first);
  engine.advance(1.0 - (engine->clock().time() - t0));
  throwIt(second);
  EXPECT_EQ(powers->tempObj.get(), &second) << "the last thrown is the one remembered";

  // The robot left the hand a few frames after t0, so its 2 s are over just before 2.1.
  engine.advance(2.1 - (engine->clock().time() - t0));
  EXPECT_TRUE(ai->enabled()) << "the robot recovers from its own throw";
  EXPECT_TRUE(robot.getComponent<NavMeshAgent>()->enabled());
  EXPECT_TRUE(robot.getComponent<Animator>()->enabled());
  EXPECT_EQ(ai->currentHealth, health - 34);
  // The first car was thrown at about 0.35 and is due at about 4.35. The second, thrown at about
  // 1.05, is due at about 5.05, so 4.4 falls between the two.
  engine.advance(4.4 - (engine->clock().time() - t0));
  ASSERT_TRUE(firstRef);
  EXPECT_FLOAT_EQ(body(first).mass, 1500) << "the first car blows up 4 s after its throw";
  ASSERT_TRUE(secondRef);
  EXPECT_FLOAT_EQ(body(second).mass, 100) << "the second waits for its own 4 s";
  engine.advance(5.1 - (engine->clock().time() - t0));
  // Checked before body() reads the car, which is removed some time after it blows up.
  ASSERT_TRUE(secondRef);
  EXPECT_FLOAT_EQ(body(second).mass, 1500);
  engine.advance(3);
  EXPECT_FALSE(firstRef) << "both are blown up and removed";
  EXPECT_FALSE(secondRef);
}

// A car seized again before its restore falls due is not blown up in the hand: the throw that
// lets it go again brings its own restore.
TEST_F(PlayerPowersTest, ACarSeizedAgainIsNotRestoredWhileHeld) {
  SceneObject& car = place("TrafficCar", 12);
  aimAt(car);
  pressPower();
  pressPower();
  engine.advance(1);
  // The thrown car has moved under physics, so the camera must find it again.
  aimAt(car);
  pressPower();
  ASSERT_EQ(powers->DraggingItem.get(), &car);
  // More than 4 s have now passed since the first throw, so its restore would have shown in the
  // mass.
  engine.advance(3.5);
  EXPECT_FLOAT_EQ(body(car).mass, 100) << "held, it waits";
  EXPECT_EQ(powers->DraggingItem.get(), &car);
  pressPower();
  engine.advance(4.1);
  EXPECT_FLOAT_EQ(body(car).mass, 1500) << "4 s after the second throw";
}

TEST_F(PlayerPowersTest, ALooseCrateIsOnlyLetGo) {
  SceneObject& crate = world().create("Crate");
  crate.setTag("Moveable");
  crate.transform().setPosition({0, 0.5f, 2});
  crate.addComponent<BoxCollider>();
  crate.addComponent<Rigidbody>()->mass = 20;
  engine.step(1);
  aimAt(crate, 0);
  pressPower();
  ASSERT_EQ(powers->DraggingItem.get(), &crate);
  powers->dragSpeed = 0;
  // The same place from which the walker is pushed, well inside the 5 of the push. The missing
  // speed below therefore comes from what the crate is and not from its distance.
  crate.transform().setPosition({0, 1, 2});
  const size_t pending = engine->scheduler().pendingCalls();
  pressPower();
  EXPECT_FALSE(body(crate).isKinematic);
  EXPECT_TRUE(body(crate).useGravity);
  EXPECT_NEAR(body(crate).velocity().z, 0, 1e-3) << "no push";
  EXPECT_EQ(engine->scheduler().pendingCalls(), pending);
}

TEST_F(PlayerPowersTest, AMissOrAnotherTagHoldsNothing) {
  camera->transform().lookAt({0, 50, 1});  // the sky
  pressPower();
  EXPECT_EQ(powers->DraggingItem.get(), nullptr);
  // The flags go up even when the press finds nothing, so only DraggingItem tells whether
  // something is held. The next press then tries to seize again.
  EXPECT_TRUE(powers->isDragging);
  EXPECT_TRUE(GameConstants::isCarryingPatient);
  EXPECT_FALSE(marker->activeSelf()) << "a miss leaves the marker alone";

  SceneObject& wall = world().create("Wall");
  // Solid but without the "Moveable" tag, so the ray hits it and the power still does not take it.
  wall.transform().setPosition({0, 1, 6});
  wall.addComponent<BoxCollider>()->size = {4, 2, 1};
  engine.step(1);
  aimAt(wall, 0);
  pressPower();
  EXPECT_EQ(powers->DraggingItem.get(), nullptr);
  EXPECT_TRUE(marker->activeSelf());
  // The usual offset of 3 to the side and 3 up, from the wall's position: (0, 1, 6) becomes (-3,
  // 4, 6).
  EXPECT_NEAR(glm::distance(marker->transform().position(), Vec3(-3, 4, 6)), 0, 1e-3)
      << "shown at the wall";
  EXPECT_FALSE(rings->activeSelf());
}

TEST_F(PlayerPowersTest, AHeldObjectThatIsDestroyedCountsAsLetGo) {
  SceneObject& car = place("TrafficCar", 10);
  aimAt(car);
  pressPower();
  // The test means nothing unless the car is really held before it is destroyed.
  ASSERT_TRUE(powers->DraggingItem);
  world().destroy(car);
  // Lets the destruction take effect before the next car is placed.
  engine.step(1);
  SceneObject& other = place("TrafficCar", 14);
  camera->transform().setPosition({0, 1.5f, -4});
  aimAt(other);
  pressPower();
  // Were the lost car still counted as held, this press would be a throw and leave the hand empty.
  EXPECT_EQ(powers->DraggingItem.get(), &other) << "the next press seizes anew";
}

TEST_F(PlayerPowersTest, TheHandAndGazeFollowTheHeldObjectOnly) {
  Animator& anim = *hero->getComponent<Animator>();
  SceneObject& car = place("TrafficCar", 10);
  // Called directly instead of waiting for the animation to ask, so the weights can be read
  // straight after.
  powers->onAnimatorIK(0);
  EXPECT_FLOAT_EQ(anim.lookAt().weight, 0) << "nothing held: the animation leads";
  aimAt(car);
  pressPower();
  powers->onAnimatorIK(0);
  EXPECT_FLOAT_EQ(anim.lookAt().weight, 1);
  EXPECT_FLOAT_EQ(anim.lookAt().headWeight, 1);
  // Only the head turns to the object. The body's share stays zero, so the gaze does not twist the
  // torso.
  EXPECT_FLOAT_EQ(anim.lookAt().bodyWeight, 0);
  EXPECT_FLOAT_EQ(anim.lookAt().clampWeight, 0.5f);
  // Exact equality holds because no frame runs between the call and this check, so the car has not
  // moved on.
  EXPECT_EQ(anim.lookAt().position, car.transform().position());
  const IKGoalState& hand = anim.ikGoal(IKGoal::RightHand);
  EXPECT_FLOAT_EQ(hand.positionWeight, 1);
  EXPECT_FLOAT_EQ(hand.rotationWeight, 1);
  EXPECT_EQ(hand.position, car.transform().position());
}

}  // namespace
