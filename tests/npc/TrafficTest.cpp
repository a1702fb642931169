#include "npc/TrafficFixture.h"

namespace {

const char* kEnterBtn = "Canvas/PlayerControls/EnterCar";

class TrafficTest : public TrafficFixture {};

TEST_F(TrafficTest, HeroStopsTheCarAndItDrivesOnFiveSecondsAfterHeLeaves) {
  // Hidden first, so that finding the button shown later proves the stop brought it up.
  engine.world().findPath(kEnterBtn)->setActive(false);
  Traffic& a = car("A", 0, 0);
  place({0, 0, 12});  // on the lane ahead
  until([&] { return a.isStopped; }, 3);
  ASSERT_TRUE(a.isStopped);
  EXPECT_EQ(a.otherObj.get(), hero);
  EXPECT_TRUE(shown(kEnterBtn));
  EXPECT_TRUE(a.getComponent<engine::SplinePathMover>()->isPaused());
  EXPECT_TRUE(a.getComponent<engine::Rigidbody>()->isKinematic);
  auto* wheel =
      a.object().transform().find("Wheel")->object().getComponent<engine::ConstantMotion>();
  EXPECT_FALSE(wheel->enabled());
  // The sensor reaches 1.5 + 3.75 = 5.25 ahead of the car's centre and the hero's radius is 0.3,
  // so contact comes near z = 12 - 5.55 = 6.45. The 2.2 below is half the shell's length, which
  // puts the bumper short of the hero.
  const float stoppedAt = z(a);
  EXPECT_GT(stoppedAt, 4);  // it came up to the hero and stood before reaching him
  EXPECT_LT(stoppedAt, 12 - 2.2f);

  place({30, 0, 12});  // walks away
  engine.step(2);
  EXPECT_FALSE(shown(kEnterBtn));
  // Two frames and 4.8 s make about 4.83 s since he left, still under the 5 s delay; the next 0.3
  // s passes it.
  engine.advance(4.8);
  EXPECT_TRUE(a.isStopped);
  EXPECT_EQ(z(a), stoppedAt);
  engine.advance(0.3);
  EXPECT_TRUE(moving(a));
  EXPECT_TRUE(wheel->enabled());
  engine.advance(1);
  // The car has driven for this last second plus the roughly 0.1 s since its resume fell due, at
  // speed 9.
  EXPECT_NEAR(z(a) - stoppedAt, 9 * 1.1f, 1.5f);
}

TEST_F(TrafficTest, TheWaitAfterTheHeroLeftIsTheCarsField) {
  engine.world().findPath(kEnterBtn)->setActive(false);
  Traffic& a = car("A", 0, 0);
  ASSERT_EQ(a.type().field("heroLeftResumeAfter")->set(a, engine::Json(1), nullptr), "");
  place({0, 0, 12});
  until([&] { return a.isStopped; }, 3);
  ASSERT_TRUE(a.isStopped);
  place({30, 0, 12});
  engine.step(2);
  engine.advance(0.85);
  EXPECT_TRUE(a.isStopped);
  engine.advance(0.2);
  EXPECT_TRUE(moving(a)) << "1 s after he left";
}

TEST_F(TrafficTest, QueueFollowsThreeSecondsAfterTheCarAheadHasMovedOut) {
  Traffic& a = car("A", 0, 20);
  Traffic& b = car("B", 0, 0);
  place({0, 0, 32});
  until([&] { return b.isStopped; }, 5);
  ASSERT_TRUE(a.isStopped);
  ASSERT_TRUE(b.isStopped);
  EXPECT_EQ(b.otherObj.get(), &a.object());
  // Shells are 4.4 long, so centres farther apart than that leave a gap. A halts near 26.45 with
  // its rear at 24.25, and B's sensor meets that rear with B near 19.
  EXPECT_LT(z(b), z(a) - 4.4f) << "B stands behind A, not inside it";

  place({30, 0, 32});
  const double aGoes = until([&] { return !a.isStopped; }, 6);
  EXPECT_NEAR(aGoes, 5, 0.1);
  EXPECT_TRUE(b.isStopped);
  // A clears B's sensor within a fraction of a second; B follows 3 s after that.
  const double bGoes = until([&] { return !b.isStopped; }, 6);
  EXPECT_GT(bGoes, 3.0);
  EXPECT_LT(bGoes, 3.4);
  EXPECT_TRUE(moving(b));
}

TEST_F(TrafficTest, QueuedCarStaysWhenTheCarAheadIsCarriedAwayStillStanding) {
  Traffic& a = car("A", 0, 20);
  Traffic& b = car("B", 0, 0);
  place({0, 0, 32});
  until([&] { return b.isStopped; }, 5);
  ASSERT_TRUE(b.isStopped);
  a.transform().setPosition({200, 30, 20});  // seized and lifted away, still standing
  a.getComponent<engine::SplinePathMover>()->setEnabled(false);
  // Longer than both the 3 s and the 5 s delay, so no resume can still be pending for B.
  engine.advance(6);
  EXPECT_TRUE(b.isStopped) << "only a moving car leaving the sensor lets it go";
  // 4 ahead is within the sensor's reach of 5.25, so this is a new hero contact, and his leaving
  // starts the ordinary 5 s delay.
  place({0, 0, z(b) + 4});  // the hero steps in front of B and away again
  engine.step(2);
  place({30, 0, 0});
  engine.advance(5.1);
  EXPECT_TRUE(moving(b));
}

TEST_F(TrafficTest, CarRunningUpBehindDoesNotHoldTheCarAhead) {
  // B drives into A's back while A stands for the hero; only B's sensor sees A.
  Traffic& b = car("B", 0, -14);
  Traffic& a = car("A", 0, 20);
  place({0, 0, 24});
  engine.step(2);
  ASSERT_TRUE(a.isStopped);
  place({30, 0, 24});  // the hero leaves before B arrives
  // B needs about 3 s to come up behind A. Counted from the hero's leaving, A then goes at 5 s and
  // B about 3 s later; the two advances below end near 8 s and 11.5 s.
  until([&] { return b.isStopped; }, 5);
  ASSERT_TRUE(b.isStopped);
  EXPECT_EQ(a.otherObj.get(), hero);
  engine.advance(5.1);
  EXPECT_FALSE(a.isStopped) << "A's resume must not wait for B, which waits for A";
  engine.advance(3.5);
  EXPECT_FALSE(b.isStopped);
}

TEST_F(TrafficTest, ResumeFallsDueEvenIfTheHeroIsBackInFront) {
  Traffic& a = car("A", 0, 0);
  place({0, 0, 12});
  until([&] { return a.isStopped; }, 3);
  place({30, 0, 12});
  engine.advance(2);
  place({0, 0, z(a) + 4});  // back in front within the 5 s: stops it anew
  engine.step(2);
  EXPECT_TRUE(a.isStopped);
  // 2 s, two frames and 3.1 s make about 5.13 s since the hero first left; his return neither
  // cancels nor restarts that delay.
  engine.advance(3.1);
  EXPECT_TRUE(moving(a)) << "the first resume lets it drive on";
  engine.advance(1);
  EXPECT_FALSE(a.isStopped) << "it stops again only when the hero leaves and enters anew";
}

TEST_F(TrafficTest, MovingCarsTouchingEachOthersSensorsDoNotStop) {
  // The overlaps exist from the start: A's rear is at 5 - 2.2 = 2.8, inside B's reach of 5.25, and
  // C's sensor begins at x = 0.25 while B's body extends to 1.
  Traffic& a = car("A", 0, 5);
  Traffic& b = car("B", 0, 0);     // just behind, same speed: A's body inside B's sensor
  Traffic& c = car("C", 2.5f, 0);  // alongside
  engine.advance(3);
  EXPECT_TRUE(moving(a));
  EXPECT_TRUE(moving(b));
  EXPECT_TRUE(moving(c));
}

TEST_F(TrafficTest, ResumeOnACarTheHeroDrivesDoesNothing) {
  Traffic& a = car("A", 0, 0);
  place({0, 0, 12});
  until([&] { return a.isStopped; }, 3);
  a.object().setTag("Player");
  // Set by hand so that both resumeMove() calls see the same contact and the tag alone decides the
  // outcome.
  a.otherObj = hero;
  a.resumeMove();
  EXPECT_TRUE(a.isStopped);
  a.object().setTag("Traffic");
  a.resumeMove();
  EXPECT_FALSE(a.isStopped);
}

TEST_F(TrafficTest, RollIsClearedEveryFramePitchAndYawKept) {
  Traffic& a = car("A", 0, 0, 0.01f);
  a.getComponent<engine::SplinePathMover>()->setEnabled(false);
  a.transform().setLocalEulerAngles({10, 30, 25});
  engine.step();
  const engine::Vec3 e = a.transform().localEulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 30, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
  // Upright, it is left alone: rewriting the same rotation would count it (and all it carries)
  // as moved.
  const uint64_t version = a.transform().worldVersion();
  engine.step();
  EXPECT_EQ(a.transform().worldVersion(), version);
}

TEST_F(TrafficTest, ExplosionLastsTwoSecondsAndTheCarGoesAfterTwoPointOne) {
  Traffic& a = car("A", 0, 0, 0.01f);
  engine::SceneObject& effect = engine.world().create("Blast");
  // The template is inactive and copies() counts active clones only, so explode() has to switch
  // its copy on.
  effect.setActive(false);
  a.explosion = &effect;
  engine::SceneObject& carObject = a.object();
  a.explode();
  auto copies = [&] {
    int n = 0;
    for (engine::SceneObject* root : engine.world().roots())
      if (root->name() == "Blast(Clone)" && root->activeSelf()) ++n;
    return n;
  };
  EXPECT_EQ(copies(), 1);
  engine::Ref<engine::SceneObject> carRef(&carObject);
  // The checks fall at 1.95, 2.05 and 2.15 s, on either side of the effect's end at 2.0 and the
  // car's at 2.1.
  engine.advance(1.95);
  EXPECT_EQ(copies(), 1);
  engine.advance(0.1);
  EXPECT_EQ(copies(), 0);
  EXPECT_TRUE(carRef);
  engine.advance(0.1);
  EXPECT_FALSE(carRef);
  EXPECT_NE(engine.world().findPath("Blast"), nullptr) << "the template stays";
}

// The press, the car's claim, the take-over: the hero can enter any traffic car.
TEST_F(TrafficTest, EnterButtonNextToACarMakesItTheActiveCarAndHandsItOver) {
  Traffic& a = car("A", 0, 0, 0.01f);
  Traffic& other = car("Other", 40, 0, 0.01f);
  place({1, 0, 3});
  engine.step(2);
  ASSERT_TRUE(a.isStopped);
  gpm->heroModes().enterCarCheck();
  EXPECT_TRUE(GameConstants::enterCarCheck);
  engine.step(2);  // a physics step reports the hero staying in the sensor
  EXPECT_TRUE(a.enterCheck);
  engine.advance(1.0);
  EXPECT_EQ(gpm->activeCar.get(), &a.object());
  EXPECT_FALSE(GameConstants::enterCarCheck);
  EXPECT_FALSE(a.enterCheck);
  EXPECT_EQ(gpm->activeCar.get(), &a.object()) << "only the car holding the hero claims";
  engine.advance(1.0);  // the controller's own "enterCar", 2 s after the press
  engine::SceneObject& o = a.object();
  EXPECT_EQ(o.tag(), "Player");
  EXPECT_FALSE(o.getComponent<StraightTraffic>()->enabled());
  EXPECT_FALSE(o.getComponent<engine::SplinePathMover>()->enabled());
  EXPECT_TRUE(o.getComponent<engine::CarController>()->enabled());
  EXPECT_TRUE(o.getComponent<engine::CarController>()->playerControlled);
  EXPECT_FALSE(o.getComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_EQ(hero->parent(), &o);
  EXPECT_EQ(other.object().tag(), "Traffic");
}

TEST_F(TrafficTest, HeroInTwoSensorsIsClaimedByTheCarWhoseClaimRunsLast) {
  Traffic& a = car("A", 0, 0, 0.01f);
  Traffic& b = car("B", 2.5f, 0, 0.01f);  // side by side, the hero between their sensors
  place({1.25f, 0, 3});
  engine.step(2);
  ASSERT_TRUE(a.isStopped);
  ASSERT_TRUE(b.isStopped);
  gpm->heroModes().enterCarCheck();
  engine.step(2);
  EXPECT_TRUE(a.enterCheck);
  EXPECT_TRUE(b.enterCheck);
  engine.advance(1.0);
  EXPECT_EQ(gpm->activeCar.get(), &b.object()) << "both claimed in one step; B's call ran last";
  engine.advance(1.0);
  EXPECT_EQ(b.object().tag(), "Player");
  EXPECT_EQ(a.object().tag(), "Traffic");
}

}  // namespace
