// The gunner, its gun, grenades and fire light, stepped headless.

#include "npc/EnemyAI2.h"
#include "npc/EnemyFixture.h"
#include "npc/FireFlickering.h"
#include "npc/Grenade.h"
#include "npc/MuzzleFire.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"

using namespace engine;

namespace {

// Steps a gunner, its gun, a grenade and a flickering light frame by frame and checks the state
// they leave behind. A test builds its enemy with gunner(), places the hero, then either steps the
// engine or calls the trigger, collision and damage handlers directly. The chain for a shot runs
// from detection and distance to the gun's shouldShow flag, and from there to a timed check that
// fires. The gun's LineRenderer being enabled is what the tests read as a shot.
class WeaponsTest : public EnemyFixture {
 protected:
  // A gunner facing +z with its gun: the aim 1.3 up and 0.6 ahead of its centre.
  EnemyAI2& gunner(Vec3 at, int health = 100) {
    // Health goes in twice, here and into currentHealth below; keep the two equal.
    SceneObject& o = enemyBody("Gunner", at, static_cast<float>(health));
    o.setTag("Enemy");
    SceneObject& gun = world().create("Gun", &o);
    // The 0.2 sideways offset matters: the hit test works out from it where the aim meets the
    // hero's capsule.
    gun.transform().setLocalPosition({0.2f, 1.3f, 0.6f});
    // The line starts off because the tests take an enabled line to mean a shot has been fired.
    gun.addComponent<LineRenderer>()->setEnabled(false);
    gun.addComponent<AudioSource>()->clip = "gunshot";
    auto* fire = gun.addComponent<MuzzleFire>();
    fire->gunDamage = 1;
    fire->gunEnd = &gun;
    fire->fpsCam = &gun;
    auto* ai = o.addComponent<EnemyAI2>();
    ai->gpm = gpm;
    ai->player = hero;
    ai->muzzleFire = fire;
    ai->currentHealth = health;
    ai->healthBar = bars.back();
    return *ai;
  }
  static MuzzleFire& gun(EnemyAI2& ai) { return *ai.muzzleFire; }
  static LineRenderer& line(EnemyAI2& ai) { return *ai.muzzleFire->getComponent<LineRenderer>(); }
  static Rigidbody& body(SceneObject& o) { return *o.getComponent<Rigidbody>(); }
  // Steps frames for `seconds`, counting the frames that start a shot line.
  int shotsOver(EnemyAI2& ai, double seconds) {
    // Counts only the change from off to on. A line stays up for several frames, so counting
    // enabled frames would count one shot many times; starting from the present state leaves out a
    // line already showing.
    int shots = 0;
    bool was = line(ai).enabled();
    // Assumes 60 frames a second: 1.5 s makes 90 steps.
    for (int i = 0; i < seconds * 60; ++i) {
      engine.step(1);
      const bool now = line(ai).enabled();
      if (now && !was) ++shots;
      was = now;
    }
    return shots;
  }
};

TEST_F(WeaponsTest, FiveUnitsIsCloseAndFivePointZeroOneIsNot) {
  EnemyAI2& ai = gunner({0, 0, 0});
  // With no speed the gunner cannot walk towards the hero and change the distance under test.
  ai.getComponent<NavMeshAgent>()->speed = 0;
  ai.playerDetected = true;
  struct Case {
    float z;
    bool close;
  };
  // One gunner goes through all three in order, so the flags must clear at 5.01 and come back at
  // 3, not just be set once.
  for (const Case& c : {Case{5.0f, true}, Case{5.01f, false}, Case{3, true}}) {
    placeHero({0, 0, c.z});
    engine.step(1);
    EXPECT_EQ(gun(ai).shouldShow, c.close) << c.z;
    EXPECT_EQ(param(ai.object(), "isClose"), c.close) << c.z;
    EXPECT_EQ(body(ai.object()).isKinematic, c.close) << c.z;
  }
}

TEST_F(WeaponsTest, AnUnawareGunnerNeverShootsHoweverNear) {
  EnemyAI2& ai = gunner({0, 0, 0});
  // Well inside the 5 units that count as close, so only the missing detection holds the fire.
  placeHero({0, 0, 2});
  EXPECT_EQ(shotsOver(ai, 3), 0);
  EXPECT_EQ(heroHealth->currentHealth, 3);
  EXPECT_TRUE(body(ai.object()).isKinematic) << "kinematic from the start";
}

TEST_F(WeaponsTest, AReadyGunFiresOncePerSecondHurtsTheHeroAndShowsTheLineBriefly) {
  EnemyAI2& ai = gunner({0, 0, 0});
  ai.getComponent<NavMeshAgent>()->speed = 0;
  placeHero({0, 0, 4});
  // Called by hand, so detection does not hang on the physics step; the step after it turns
  // detection into shouldShow.
  ai.onTriggerEnter(*hero);  // the hero walks into its trigger volume
  engine.step(1);
  ASSERT_TRUE(gun(ai).shouldShow);
  int visibleFrames = 0, shots = 0;
  bool was = false;
  // 180 frames are 3 s, room for three full cycles.
  for (int i = 0; i < 180; ++i) {
    engine.step(1);
    const bool now = line(ai).enabled();
    visibleFrames += now;
    shots += now && !was;
    was = now;
  }
  EXPECT_EQ(shots, 3) << "one shot per cycle of 2 x 0.5 s";
  // 0.07 s is 4.2 frames, so three lines give about 12.6; the tolerance takes up whole-frame
  // rounding.
  EXPECT_NEAR(visibleFrames, 3 * 0.07 * 60, 3) << "each line lasts 0.07 s";
  EXPECT_LE(heroHealth->currentHealth, 0);
  EXPECT_TRUE(heroHealth->isDead);
  // Point 1 is the far end of the line. The expected z is 4 - sqrt(0.09 - 0.04), about 3.78.
  const Vec3 end = line(ai).getPosition(1);
  // The aim runs 0.2 to the side of the hero's axis, onto its 0.3 capsule.
  EXPECT_NEAR(end.z, 4 - std::sqrt(0.3f * 0.3f - 0.2f * 0.2f), 0.02) << "the line ends on the hero";
  EXPECT_TRUE(ai.getComponent<AudioSource>() == nullptr);
  EXPECT_TRUE(gun(ai).getComponent<AudioSource>()->isPlaying());
}

TEST_F(WeaponsTest, AMissDrawsTheLineToFullRangeAndAGunReadyLateWaitsForTheNextCheck) {
  EnemyAI2& ai = gunner({0, 0, 0});
  // Off to the side and beyond close range, so the shot along +z has nothing to hit.
  placeHero({30, 0, 0});
  engine.step(1);
  engine.advance(0.1);  // the first check (at start) has passed
  gun(ai).shouldShow = true;
  int firstShotFrame = -1;
  // 70 frames reach past the 1 s cycle. If no shot comes, the index stays -1 and the check below
  // fails.
  for (int i = 0; i < 70 && firstShotFrame < 0; ++i) {
    engine.step(1);
    if (line(ai).enabled()) firstShotFrame = i;
  }
  // About 7 frames have gone by since the first check, which leaves roughly 53 to wait; a gun that
  // fired as soon as it was ready would give a number near 0.
  EXPECT_GT(firstShotFrame, 45) << "fires at the next check, 1 s after the first";
  const Vec3 end = line(ai).getPosition(1);
  const Vec3 aim = gun(ai).fpsCam->transform().position();
  EXPECT_NEAR(glm::distance(end, aim), 50, 1e-3);
}

TEST_F(WeaponsTest, PunchesCountEveryContactInsideThePunchWindowOnly) {
  EnemyAI2& ai = gunner({0, 0, 0});
  SceneObject& fist = tagged("Fist", "punch");
  engine.step(1);
  ai.onTriggerEnter(fist);
  EXPECT_EQ(ai.currentHealth, 100) << "outside the punch window";
  EXPECT_FALSE(ai.playerDetected);
  gpm->heroModes().togglePunch(true);
  // Three contacts in one window cost 20 each: 100 - 60 = 40.
  for (int i = 0; i < 3; ++i) ai.onTriggerEnter(fist);
  EXPECT_EQ(ai.currentHealth, 40);
  engine.advance(0.15);
  ai.onTriggerEnter(fist);
  EXPECT_EQ(ai.currentHealth, 40) << "the window closed after 0.1 s";
}

TEST_F(WeaponsTest, AGunnersDamagesAreFieldsAPrefabSets) {
  EnemyAI2& ai = gunner({0, 0, 0});
  // Set by field name, the way loaded data would do it; an empty string back means the value was
  // accepted.
  ASSERT_EQ(ai.type().field("punchDamage")->set(ai, Json(9), nullptr), "");
  ASSERT_EQ(ai.type().field("struckDamage")->set(ai, Json(13), nullptr), "");
  engine.step(1);
  gpm->heroModes().togglePunch(true);
  ai.onTriggerEnter(tagged("Fist", "punch"));
  // 100 - 9 = 91, and the collision then takes 13 more, leaving 78.
  EXPECT_EQ(ai.currentHealth, 91);
  ai.onCollisionEnter(struckBy("Traffic"));
  EXPECT_EQ(ai.currentHealth, 78);
}

TEST_F(WeaponsTest, AThrownCarStopsTheShotForAFrameAndStaggers) {
  EnemyAI2& ai = gunner({0, 0, 0});
  ai.getComponent<NavMeshAgent>()->speed = 0;
  placeHero({0, 0, 3});
  ai.playerDetected = true;
  engine.step(1);
  ASSERT_TRUE(gun(ai).shouldShow);
  ai.onCollisionEnter(struckBy("Traffic"));
  EXPECT_EQ(ai.currentHealth, 66);
  // Checked before any step, since the next frame raises the flag again while the hero stands 3
  // away.
  EXPECT_FALSE(gun(ai).shouldShow);
  EXPECT_TRUE(param(ai.object(), "isHit"));
  EXPECT_TRUE(param(ai.object(), "isAttacked"));
  engine.step(1);
  EXPECT_TRUE(gun(ai).shouldShow) << "set again from the distance";
  // The two reactions end apart: isAttacked is over by about 0.27 s after the blow, isHit only by
  // about 0.57 s.
  engine.advance(0.25);
  EXPECT_FALSE(param(ai.object(), "isAttacked"));
  EXPECT_TRUE(param(ai.object(), "isHit"));
  engine.advance(0.3);
  EXPECT_FALSE(param(ai.object(), "isHit"));
}

TEST_F(WeaponsTest, ADeadGunnerKeepsItsGunDownAndSinksAtTheFixedRate) {
  EnemyAI2& ai = gunner({0, 0, 0}, 30);
  ai.sinkSpeed = 10;  // declared only
  // The object is destroyed during the test; the Ref then tests false, where a plain pointer would
  // dangle.
  Ref<SceneObject> o = &ai.object();
  placeHero({0, 0, 3});
  engine.step(1);
  ai.Damage(34);
  EXPECT_EQ(GameConstants::enemyDeadCount, 1);
  // A second blow on a dead gunner must not add to the dead count again.
  ai.Damage(34);
  EXPECT_EQ(GameConstants::enemyDeadCount, 1);
  EXPECT_EQ(shotsOver(ai, 1.5), 0);
  EXPECT_FALSE(gun(ai).shouldShow);
  engine.advance(1.5);
  const float y0 = o->transform().position().y;
  engine.advance(2);
  ASSERT_TRUE(o);
  // 5 units in 2 s is 2.5 a second; a sinkSpeed of 10 would have given 20.
  EXPECT_NEAR(o->transform().position().y, y0 - 5, 0.1);
  engine.advance(1.1);
  EXPECT_FALSE(o);
}

TEST_F(WeaponsTest, AGrenadeBlowsOnceAfterThreeSecondsAndHurtsOnlyGunnersItReaches) {
  EnemyAI2& near = gunner({4.5f, 0, 0});  // capsule reaches to 4.2 from the blast
  EnemyAI2& far = gunner({-5.5f, 0, 0});  // all of it beyond 5
  SceneObject& prop = world().create("Crate");
  prop.transform().setPosition({0, 0.5f, 2});
  prop.addComponent<BoxCollider>();
  prop.addComponent<Rigidbody>()->isKinematic = true;

  SceneObject& effect = world().create("Boom");
  // The template is inactive, so the searches below find only active copies.
  effect.setActive(false);
  SceneObject& charge = world().create("Grenade");
  charge.transform().setPosition({0, 0.5f, 0});
  auto* g = charge.addComponent<Grenade>();
  g->explosionEffect = &effect;
  Ref<SceneObject> grenade = &charge;
  engine.step(1);
  engine.advance(2.9);
  // Just under the 3 s fuse. Read g only up to here: the explosion destroys its object.
  ASSERT_TRUE(grenade);
  EXPECT_FALSE(g->hasExploded);
  engine.advance(0.15);
  EXPECT_FALSE(grenade) << "gone in the frame it exploded";
  EXPECT_EQ(near.currentHealth, 66);
  EXPECT_TRUE(near.playerDetected);
  EXPECT_TRUE(param(near.object(), "playerDetected"));
  EXPECT_TRUE(body(near.object()).isKinematic);
  EXPECT_EQ(far.currentHealth, 100);
  EXPECT_FALSE(far.playerDetected);
  EXPECT_FALSE(body(prop).isKinematic) << "a kinematic prop is made physical";
  engine.advance(0.3);
  EXPECT_GT(prop.transform().position().z, 2.1f) << "and flies off";
  std::vector<SceneObject*> booms;
  world().forEach([&](SceneObject& o) {
    if (o.name() == "Boom(Clone)" && o.activeSelf()) booms.push_back(&o);
    return true;
  });
  EXPECT_EQ(booms.size(), 1u) << "one effect copy";
  engine.advance(2);
  booms.clear();
  // The list is emptied first because its pointers may refer to a removed copy.
  world().forEach([&](SceneObject& o) {
    if (o.name() == "Boom(Clone)" && o.activeSelf()) booms.push_back(&o);
    return true;
  });
  EXPECT_TRUE(booms.empty()) << "the copy is removed after 2 s";
}

TEST_F(WeaponsTest, AFireLightStaysWithinItsBoundsAndFlickers) {
  SceneObject& fire = world().create("Fire");
  SceneObject& glow = world().create("Glow", &fire);
  auto* light = glow.addComponent<Light>();
  auto* flicker = fire.addComponent<FireFlickering>();
  // The light sits on a child; one step lets the flicker find it and draw its first random value.
  engine.step(1);
  EXPECT_EQ(flicker->light.get(), light);
  EXPECT_GE(flicker->random, 0.2f);
  EXPECT_LE(flicker->random, 1.35f);
  // Both start outside the possible range, so the first sample replaces them.
  float lo = 10, hi = -10;
  for (int i = 0; i < 600; ++i) {
    engine.step(1);
    lo = std::min(lo, light->intensity);
    hi = std::max(hi, light->intensity);
  }
  // The random value may be as low as 0.2, yet the light itself must not drop under 0.9.
  EXPECT_GE(lo, 0.9f);
  EXPECT_LE(hi, 1.35f);
  EXPECT_GT(hi - lo, 0.1f) << "it flickers";
}

}  // namespace
