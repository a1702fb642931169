/*
 * Checks the hero's flight, punch, carrying and car modes by calling gpm->heroModes() directly and
 * reading back the animator, the on-screen controls, the tags and the GameConstants flags. Each
 * test starts from level 9 as SetUp plays it. Delayed effects show only after engine.step or
 * engine.advance has moved the clock, so the order of calls and waits is part of what is tested.
 */
#include "gameplay/GamePlayFixture.h"

namespace {

class HeroModesTest : public GamePlayFixture {
 protected:
  void SetUp() override {
    GamePlayFixture::SetUp();
    play(9);  // placement only: the hero is shown and nothing else runs
  }
  engine::SceneObject& hero() { return engine.at("Hero"); }
  engine::Animator& anim() { return *hero().getComponent<engine::Animator>(); }
};

TEST_F(HeroModesTest, TakeOffLiftsPerFrameForOneSecondEvenIfFlightIsSwitchedOff) {
  const float y0 = hero().transform().position().y;
  gpm->heroModes().toggleFlying();
  EXPECT_TRUE(shown("Canvas/PlayerControls/Sprint"));
  EXPECT_FALSE(shown("Canvas/PlayerControls/Punch"));
  engine.step(30);
  gpm->heroModes().toggleFlying();  // second press within the second: mode off, lift goes on
  EXPECT_FALSE(gpm->reverseCheck);
  EXPECT_TRUE(shown("Canvas/PlayerControls/Punch"));
  // 30 and 40 frames make 70, ten more than the 60 in which the hero rises.
  engine.step(40);
  EXPECT_FALSE(gpm->initialFlight);
  // 0.1 per frame over the frames of the first second (60 at 1/60 s).
  EXPECT_NEAR(hero().transform().position().y - y0, 0.1f * 60, 0.1f * 1.5f);
  // The height is read once the lift has ended, so ten further frames must leave it exactly as it
  // is.
  const float top = hero().transform().position().y;
  engine.step(10);
  EXPECT_FLOAT_EQ(hero().transform().position().y, top);
}

TEST_F(HeroModesTest, TwoPunchesCloseTogetherEndWithTheFirstReset) {
  gpm->heroModes().togglePunch(true);
  EXPECT_TRUE(anim().getBool("punch"));
  EXPECT_TRUE(GameConstants::isAttacking);
  engine.advance(0.05);
  // The second press, at 0.05 s, must not put off the reset that the first one started.
  gpm->heroModes().togglePunch(true);
  engine.advance(0.06);  // 0.11 s after the first press
  EXPECT_FALSE(GameConstants::isAttacking);
  EXPECT_FALSE(anim().getBool("punch"));
}

// The modes' delays are the controller's fields, as a scene sets them by name.
TEST_F(HeroModesTest, TheTakeOffPunchAndCarDelaysAreControllerFields) {
  const std::pair<const char*, double> fields[] = {
      {"takeOffDelay", 0.5}, {"punchWindow", 0.3}, {"enterCarDelay", 0.5}, {"exitCarDelay", 0.5}};
  // set returns an error text, empty when the value was taken; without the new delays the looks
  // below would mean nothing.
  for (auto [name, value] : fields)
    ASSERT_EQ(gpm->type().field(name)->set(*gpm, engine::Json(value), nullptr), "") << name;
  gpm->heroModes().toggleFlying();
  gpm->heroModes().togglePunch(true);
  // The looks fall at 0.25, 0.35 and 0.55 s, on either side of the 0.3 s window and past the 0.5 s
  // take-off.
  engine.advance(0.25);
  EXPECT_TRUE(GameConstants::isAttacking);
  EXPECT_TRUE(gpm->initialFlight);
  engine.advance(0.1);
  EXPECT_FALSE(GameConstants::isAttacking) << "the window closed at 0.3 s";
  engine.advance(0.2);
  EXPECT_FALSE(gpm->initialFlight) << "the take-off ended at 0.5 s";

  engine::SceneObject& car = engine.world().create("Car");
  car.setTag("Traffic");
  gpm->activeCar = &car;
  gpm->heroModes().enterCarCheck();
  // The tag shows who has the car; it is looked at 0.45 s and 0.55 s after the call, around the
  // 0.5 s delay.
  engine.advance(0.45);
  EXPECT_EQ(car.tag(), "Traffic");
  engine.advance(0.1);
  EXPECT_EQ(car.tag(), "Player") << "in the car at 0.5 s";
  gpm->heroModes().exitCarCheck();
  engine.advance(0.45);
  EXPECT_EQ(car.tag(), "Player");
  engine.advance(0.1);
  EXPECT_EQ(car.tag(), "Traffic") << "out of the car at 0.5 s";
}

TEST_F(HeroModesTest, StickAndCarryingDriveTheHerosParameters) {
  gpm->heroModes().toggleJoystick(true);
  engine.step(1);
  EXPECT_TRUE(anim().getBool("isPatient2"));
  gpm->heroModes().toggleJoystick(false);
  engine.step(1);
  EXPECT_FALSE(anim().getBool("isPatient2"));
  gpm->heroModes().togglePatient(true);
  EXPECT_TRUE(anim().getBool("isPatient"));
  gpm->heroModes().toggleSprint(true);
  EXPECT_TRUE(GameConstants::isFlying);
}

TEST_F(HeroModesTest, LeavingATiltedCarFacesItsHeadingOnly) {
  engine::SceneObject& h = hero();
  engine::SceneObject& car = engine.world().create("Car");
  car.setTag("Traffic");
  // Pitch 12, heading 70 and roll -8: after leaving, only the heading may be left on the hero.
  car.transform().setEulerAngles({12, 70, -8});
  gpm->activeCar = &car;
  gpm->heroModes().enterCar();
  EXPECT_EQ(car.tag(), "Player");
  EXPECT_EQ(h.parent(), &car);
  EXPECT_FALSE(h.activeSelf());
  gpm->heroModes().exitCar();
  EXPECT_EQ(car.tag(), "Traffic");
  EXPECT_EQ(h.parent(), nullptr);
  EXPECT_TRUE(h.activeSelf());
  const engine::Vec3 e = h.transform().eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
  EXPECT_NEAR(e.y, 70, 1.5);  // a quaternion's y and w alone give about the same yaw
}

TEST_F(HeroModesTest, EntryWithoutAClaimingCarKeepsTheHeroOnFoot) {
  // This test assigns no activeCar, so after the wait the hero must still be shown and the main
  // camera still on.
  gpm->heroModes().enterCarCheck();
  EXPECT_TRUE(GameConstants::enterCarCheck);
  engine.advance(2.1);
  EXPECT_TRUE(hero().activeSelf());
  EXPECT_TRUE(shown("MainCamera"));
}

}  // namespace
