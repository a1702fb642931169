/*
 * Turns an OrbitCam in a small engine world and checks how a drag becomes yaw and pitch, how the
 * camera keeps its distance from a moving target, and how the ray ahead of it shows or hides the
 * power button. The fixture builds the scene, SetUp wires it and runs one frame, and each test
 * then changes input, target, settings or flags and steps frames before reading the result. The
 * flags in GameConstants are global, so they are reset both before and after each test.
 */
#include <gtest/gtest.h>

#include "cameras/OrbitCam.h"
#include "gameplay/GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "state/GameConstants.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Whole turns are taken off at most once before the clamp. -730 folds to -370 and clamps to -20,
// where a full wrap would have given -10; 800 folds to 440 and clamps to 80.
TEST(ClampAngleTest, FoldsOnceThenClamps) {
  struct Case {
    float angle, expected;
  };
  for (Case c : {Case{10, 10}, Case{-30, -20}, Case{90, 80}, Case{-370, -10}, Case{370, 10},
                 Case{-730, -20}, Case{800, 80}})
    EXPECT_FLOAT_EQ(OrbitCam::ClampAngle(c.angle, -20, 80), c.expected) << c.angle;
}

class OrbitCamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::reset();
    gpm->lavitateBtn = &button;
    // Set before the first frame, because the orbit takes its starting pitch (10) and yaw (30)
    // from the camera's own rotation.
    cam.transform().setEulerAngles({10, 30, 0});
    orbit->gpm = gpm;
    orbit->target = &hero;
    // This frame lets the orbit start and place the camera, so the tests begin with it already 5
    // units from the hero.
    engine.step(1);
  }
  void TearDown() override { GameConstants::reset(); }
  // Makes a cube one unit wide centred on `at`, so a ray along z meets its near face half a unit
  // earlier.
  SceneObject& block(const std::string& name, const std::string& tag, Vec3 at,
                     bool trigger = false) {
    SceneObject& o = engine.world().create(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    auto* box = o.addComponent<BoxCollider>();
    box->size = Vec3(1);
    box->isTrigger = trigger;
    return o;
  }
  // Aims the camera's ray along +z at `at` from `back` units away, with no target so the
  // orbit leaves it alone.
  void aimAt(Vec3 at, float back = 5) {
    orbit->target.reset();
    cam.transform().setPosition(at - Vec3(0, 0, back));
    cam.transform().lookAt(at);
  }

  // Members are initialised in this order: the engine has to come first, since the pointers and
  // references below lead into it, and `cam` has to precede `orbit`.
  testing_support::TestEngine engine;
  GamePlayManager* gpm = engine.world().create("GameManager").addComponent<GamePlayManager>();
  SceneObject& button = engine.world().create("PowerButton");
  SceneObject& hero = engine.world().create("Hero");
  SceneObject& cam = engine.world().create("MainCamera");
  OrbitCam* orbit = cam.addComponent<OrbitCam>();
  Input& input = *engine->subsystem<Input>();
};

TEST_F(OrbitCamTest, StartsFromTheCamerasAnglesAndKeepsItsDistance) {
  EXPECT_NEAR(orbit->rotationYAxis, 30, 1e-3);
  EXPECT_NEAR(orbit->rotationXAxis, 10, 1e-3);
  EXPECT_NEAR(glm::distance(cam.transform().position(), hero.transform().position()), 5, 1e-4);
  hero.transform().setPosition({10, 0, 3});
  // A single frame is enough to catch up with the hero's jump; the camera does not ease towards
  // its new place.
  engine.step(1);
  EXPECT_NEAR(glm::distance(cam.transform().position(), hero.transform().position()), 5, 1e-4);
  EXPECT_NEAR(glm::distance(cam.transform().forward(), glm::normalize(hero.transform().position() -
                                                                      cam.transform().position())),
              0, 1e-4);
}

TEST_F(OrbitCamTest, DragMomentumDecaysByAThirtiethPerFrame) {
  input.setPointer({0, 0}, true);
  input.setAxis("Mouse X", 0.1f);
  engine.step(1);
  // An axis of 0.1 adds 12 to the velocity, and the same frame already takes a thirtieth off: 12
  // becomes 11.6, then about 11.21 after the next frame.
  EXPECT_NEAR(orbit->velocityX, 12 * 29.0f / 30, 1e-3);
  input.setAxis("Mouse X", 0);
  engine.step(1);
  EXPECT_NEAR(orbit->velocityX, 12 * (29.0f / 30) * (29.0f / 30), 1e-3)
      << "held without moving adds nothing";
  input.setPointer({0, 0}, false);
  const float yaw = orbit->rotationYAxis;
  engine.step(30);
  EXPECT_GT(orbit->rotationYAxis, yaw + 100) << "the flick keeps turning";
}

TEST_F(OrbitCamTest, PitchStaysClampedWhileVelocityGrowsAndYawIsNeverWrapped) {
  input.setPointer({0, 0}, true);
  input.setAxis("Mouse Y", -1);  // dragging down raises the pitch
  input.setAxis("Mouse X", 1);
  engine.step(20);
  EXPECT_FLOAT_EQ(orbit->rotationXAxis, 80);
  // The clamp acts on the angle only: the velocity runs on far past what the pitch can follow.
  EXPECT_LT(orbit->velocityY, -1000);
  // More than two full turns, which a yaw wrapped at 360 could not show.
  EXPECT_GT(orbit->rotationYAxis, 720);
  input.setPointer({0, 0}, false);
  engine.step(10);
  EXPECT_FLOAT_EQ(orbit->rotationXAxis, 80) << "the pitch stays clamped while the velocity decays";
  EXPECT_NEAR(glm::distance(cam.transform().position(), hero.transform().position()), 5, 1e-3);
}

TEST_F(OrbitCamTest, TheLookSpeedAndInvertedLookScaleAndTurnTheDrag) {
  struct Case {
    int speed, invert;
  };
  // Gives the velocities after one frame of the same half-strength drag. They are zeroed first and
  // the input is let go afterwards, so no call carries momentum into the next.
  const auto turn = [&](Case c) {
    engine->settings().setInt("lookSpeed", c.speed);
    engine->settings().setInt("invertY", c.invert);
    orbit->velocityX = orbit->velocityY = 0;
    input.setPointer({0, 0}, true);
    input.setAxis("Mouse X", 0.5f);
    input.setAxis("Mouse Y", 0.5f);
    engine.step(1);
    input.setPointer({0, 0}, false);
    input.setAxis("Mouse X", 0);
    input.setAxis("Mouse Y", 0);
    return std::pair{orbit->velocityX, orbit->velocityY};
  };
  const auto [x1, y1] = turn({100, 0});
  // Without these two checks a drag that did nothing would pass the ratios below, as 0 is 3 times
  // 0.
  ASSERT_GT(x1, 0);
  ASSERT_GT(y1, 0);
  const auto [x3, y3] = turn({300, 0});
  EXPECT_NEAR(x3, 3 * x1, 1e-3 * x1);
  EXPECT_NEAR(y3, 3 * y1, 1e-3 * y1);
  const auto [xi, yi] = turn({100, 1});
  EXPECT_NEAR(xi, x1, 1e-3 * x1) << "only up and down are inverted";
  EXPECT_NEAR(yi, -y1, 1e-3 * y1);
}

TEST_F(OrbitCamTest, WithoutATargetTheCameraStaysButTheAimTestRuns) {
  block("Car", "Traffic", {0, 50, 5});
  aimAt({0, 50, 5});
  const Vec3 at = cam.transform().position();
  // Hidden first, so that finding it shown proves the ray was cast even with no target.
  button.setActive(false);
  engine.step(2);
  EXPECT_EQ(cam.transform().position(), at);
  EXPECT_TRUE(button.activeSelf());
}

TEST_F(OrbitCamTest, AimTestShowsOrHidesThePowerButton) {
  // The blocks stand 20 units apart in x, so each aim along z can meet only its own block.
  block("Crate", "Moveable", {0, 45, 0});
  block("Wall", "Untagged", {20, 45, 0});
  block("Far", "Enemy", {40, 30, 0});
  aimAt({0, 45, 0});
  button.setActive(false);
  engine.step(2);
  EXPECT_TRUE(button.activeSelf());
  aimAt({20, 45, 0});
  engine.step(2);
  EXPECT_FALSE(button.activeSelf());
  // Shown by hand, as the wall has just hidden it: the flag is expected to keep the button up, not
  // to bring it up.
  button.setActive(true);
  GameConstants::isCarryingPatient = true;
  engine.step(2);
  EXPECT_TRUE(button.activeSelf()) << "the power is at work";
  // From 11 units back the near face of the cube is 10.5 away, just out of reach.
  aimAt({40, 30, 0}, 11);  // beyond the ray's 10 units
  engine.step(2);
  EXPECT_TRUE(button.activeSelf()) << "a miss keeps it while the power is at work";
  GameConstants::isCarryingPatient = false;
  engine.step(2);
  EXPECT_FALSE(button.activeSelf()) << "a miss hides it: a press would seize nothing there";
}

TEST_F(OrbitCamTest, TriggerHitsFollowThePhysicsRule) {
  // Seen from z = -5, the zone's near face is 2 units away and the crate's 4.5, so the zone is met
  // first whenever triggers count.
  block("Zone", "Untagged", {0, 40, -2.5f}, true);
  block("Crate", "Moveable", {0, 40, 0});
  aimAt({0, 40, 0});
  auto& physics = *engine->subsystem<Physics>();
  physics.setQueriesHitTriggers(true);
  button.setActive(true);
  engine.step(2);
  EXPECT_FALSE(button.activeSelf()) << "the trigger in front is hit";
  physics.setQueriesHitTriggers(false);
  engine.step(2);
  EXPECT_TRUE(button.activeSelf()) << "the ray passes the trigger to the crate";
}

}  // namespace
