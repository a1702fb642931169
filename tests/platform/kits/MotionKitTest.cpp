/*
 * Runs the car, its camera and the third-person hero in a full engine with physics, and checks
 * movement within tolerances rather than exact paths. The fixtures build on each other: the base
 * lays the ground, and the derived ones add a car or a hero and let it settle before the test
 * begins. Control reaches the controllers through the shared Input or through their own setters,
 * and results are read after time has been advanced.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/CarController.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestEngine.h"

namespace {

using namespace engine;

class MotionKitTest : public ::testing::Test {
 protected:
  // 0.02 s per frame matches the fixed step of 50 per second, so each frame holds one physics
  // step.
  testing_support::TestEngine engine{{.frameTime = 0.02f}};

  void SetUp() override {
    SceneObject& ground = engine.world().create("Ground");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>()->size = {1000, 1, 1000};
  }
  Input& input() { return *engine->subsystem<Input>(); }
  float yaw(const SceneObject& o) { return o.transform().eulerAngles().y; }
};

class CarTest : public MotionKitTest {
 protected:
  void SetUp() override {
    // The ground has to exist first, or the car would fall during the settling second.
    MotionKitTest::SetUp();
    car = &engine.world().create("Car");
    car->transform().setPosition({0, 0.3f, 0});
    auto* shell = car->addComponent<BoxCollider>();
    shell->size = {1.8f, 1, 4};
    // The box spans 0.4 to 1.4 above the car's origin, which leaves room below it for the wheels
    // and suspension.
    shell->center = {0, 0.9f, 0};
    // The controller needs a Rigidbody on the same object and logs a complaint without one, so the
    // body is added first.
    car->addComponent<Rigidbody>()->mass = 1200;
    controller = car->addComponent<CarController>();
    engine.advance(1);  // settle on the suspension
  }
  float forwardSpeed() { return controller->speed(); }
  SceneObject* car = nullptr;
  CarController* controller = nullptr;
};

TEST_F(CarTest, AcceleratesSteersAndStops) {
  EXPECT_NEAR(car->transform().position().y, 0.3f, 0.3f);  // resting on its wheels
  EXPECT_NEAR(forwardSpeed(), 0, 0.05f);
  // Until this is switched on, the axes of Input do not drive the car.
  controller->setPlayerControl(true);
  input().setAxis("Vertical", 1);
  engine.advance(3);
  EXPECT_GT(forwardSpeed(), 6);
  EXPECT_GT(car->transform().position().z, 8);
  EXPECT_NEAR(car->transform().position().x, 0, 0.2f);

  const float headingBefore = yaw(*car);
  input().setAxis("Horizontal", 1);
  engine.advance(0.5);
  // remainder folds the difference into -180 to 180, so passing through 360 does no harm: from 350
  // to 10 is -340, which becomes 20.
  const float turned = std::remainder(yaw(*car) - headingBefore, 360.0f);
  EXPECT_GT(turned, 20);  // to the right
  EXPECT_LT(turned, 120);
  EXPECT_NEAR(car->transform().up().y, 1, 0.1f);  // no roll-over at city speed

  input().setAxis("Horizontal", 0);
  input().setAxis("Vertical", 0);
  input().setButton("Brake", true);
  engine.advance(3);
  EXPECT_NEAR(forwardSpeed(), 0, 0.1f);
  input().setButton("Brake", false);

  controller->setPlayerControl(false);  // the player's input no longer counts
  input().setAxis("Vertical", 1);
  // The throttle axis is at full while the car should stay parked, so real movement would mean
  // that the controller still reads Input.
  const Vec3 parked = car->transform().position();
  engine.advance(2);
  EXPECT_LT(glm::distance(car->transform().position(), parked), 0.1f);
}

TEST_F(CarTest, RespectsTopSpeedAndPausesWhileKinematic) {
  controller->maxSpeed = 10;
  // Drives the car directly, with no need for player control. Eight seconds give it time to reach
  // the limit, so the speed should settle around 10.
  controller->setInputs(1, 0, 0);
  engine.advance(8);
  EXPECT_NEAR(forwardSpeed(), 10, 1);
  // A kinematic body is not moved by forces, so the controller gives up its vehicle at the next
  // step and builds it again once the body is dynamic.
  car->getComponent<Rigidbody>()->setKinematic(true);
  engine.step();
  EXPECT_FALSE(controller->hasVehicle());
  car->getComponent<Rigidbody>()->setKinematic(false);
  engine.step();
  EXPECT_TRUE(controller->hasVehicle());
}

TEST_F(CarTest, CameraFollowsTheCarItIsGiven) {
  SceneObject& cam = engine.world().create("CarCam");
  auto* follow = cam.addComponent<CarCamera>();
  // Places the camera at once: the position is checked below before any time passes.
  follow->setCar(car);
  const Vec3 behind = car->transform().position() - car->transform().forward() * follow->distance;
  EXPECT_NEAR(glm::distance(cam.transform().position(), behind + Vec3(0, follow->height, 0)), 0,
              0.05f);
  controller->setInputs(1, 0, 0);
  engine.advance(4);
  const Vec3 toCar = glm::normalize(car->transform().position() - cam.transform().position());
  // A dot product of 0.95 means that the camera looks within about 18 degrees of the car.
  EXPECT_GT(glm::dot(cam.transform().forward(), toCar), 0.95f);
  EXPECT_LT(glm::distance(cam.transform().position(), car->transform().position()), 12);
}

// Uses the base fixture, with no car in the world, to show that a missing body leads to a logged
// message naming the object and not to a crash.
TEST_F(MotionKitTest, CarWithoutBodyIsReportedAndIdle) {
  SceneObject& shell = engine.world().create("Shell");
  shell.addComponent<CarController>()->setInputs(1, 0, 0);
  engine.step(3);
  EXPECT_GE(log().find("Shell (CarController): needs a Rigidbody on the same object"), 0);
}

class HeroTest : public MotionKitTest {
 protected:
  void SetUp() override {
    MotionKitTest::SetUp();
    camera = &engine.world().create("Camera");
    camera->transform().setEulerAngles({20, 90, 0});  // looking down a little, towards +X
    hero = &engine.world().create("Hero");
    // The capsule's centre rests 1 above the ground, the height that the tests later expect for a
    // standing hero.
    hero->transform().setPosition({0, 1, 0});
    hero->addComponent<CapsuleCollider>();
    auto* body = hero->addComponent<Rigidbody>();
    body->mass = 70;
    // Keeps physics from tipping the capsule over; turning is left to the controller.
    body->freezeRotation = true;
    effect = &engine.world().create("SpeedLines");
    controller = hero->addComponent<ThirdPersonController>();
    controller->camera = camera;
    controller->speedEffect = effect;
    // Lets the hero settle on the ground and gives the controller time to switch the effect off,
    // which the first test relies on.
    engine.advance(0.5);
  }
  SceneObject* camera = nullptr;
  SceneObject* hero = nullptr;
  SceneObject* effect = nullptr;
  ThirdPersonController* controller = nullptr;
};

TEST_F(HeroTest, WalksAndSprintsRelativeToCameraHeading) {
  EXPECT_FALSE(effect->activeSelf());
  input().setAxis("Vertical", 1);
  engine.advance(1);
  const Vec3 p = hero->transform().position();
  // The hero started at x = 0 and walked for one second, so the distance equals the speed, less a
  // little for getting under way.
  EXPECT_NEAR(p.x, controller->walkSpeed, 0.3f);  // the camera looks along +X
  EXPECT_NEAR(p.z, 0, 0.05f);
  EXPECT_NEAR(p.y, 1, 0.05f);  // on the ground
  EXPECT_NEAR(yaw(*hero), 90, 1);

  controller->setSprinting(true);
  engine.advance(1);
  EXPECT_NEAR(hero->transform().position().x - p.x, controller->sprintSpeed, 0.3f);
  EXPECT_FALSE(effect->activeSelf());  // the game has not allowed the effect
  // The effect needs both sprinting and this permission; taking away either one hides it at the
  // next step.
  controller->speedEffectAllowed = true;
  engine.step();
  EXPECT_TRUE(effect->activeSelf());
  controller->setSprinting(false);
  engine.step();
  EXPECT_FALSE(effect->activeSelf());

  input().setAxis("Vertical", 0);
  input().setAxis("Horizontal", -1);  // strafe left of the camera: towards +Z
  // Measured from here because the hero has already moved. Sprinting is off again, so walking
  // speed applies.
  const Vec3 q = hero->transform().position();
  engine.advance(1);
  EXPECT_NEAR(hero->transform().position().z - q.z, controller->walkSpeed, 0.3f);
}

TEST_F(HeroTest, FlightHoversClimbsAndFollowsTheView) {
  controller->setFlying(true);
  engine.advance(1);
  // A second without support would have shown a clear fall if gravity still acted.
  EXPECT_NEAR(hero->transform().position().y, 1, 0.01f);  // hovering without gravity
  controller->setClimbing(true);
  engine.advance(1);
  EXPECT_NEAR(hero->transform().position().y, 1 + controller->climbSpeed, 0.2f);
  controller->setClimbing(false);
  input().setAxis("Vertical", 1);
  const Vec3 p = hero->transform().position();
  engine.advance(1);
  const Vec3 moved = hero->transform().position() - p;
  // Along the view, which is pitched 20 degrees down.
  EXPECT_NEAR(glm::length(moved), controller->flySpeed, 0.3f);
  // The vertical share of the flight is the sine of the pitch, about 0.34 of flySpeed, and points
  // down.
  EXPECT_NEAR(moved.y, -controller->flySpeed * std::sin(glm::radians(20.0f)), 0.3f);
  input().setAxis("Vertical", 0);
  controller->toggleFlying();  // gravity is back
  engine.advance(1);
  // Falling more than 1 unit below the end of the flight shows that the body is under gravity
  // again.
  EXPECT_LT(hero->transform().position().y, p.y + moved.y - 1);
}

TEST_F(HeroTest, WritesSpeedSprintAndFlightToTheAnimatorBelowIt) {
  // Made as a child of the hero, so the controller has to search below its own object to find the
  // animator.
  SceneObject& model = engine.world().create("Model", hero);
  auto* anim = model.addComponent<Animator>();
  controller->setEnabled(false);  // the animator is looked up when the controller is enabled
  controller->setEnabled(true);
  input().setAxis("Vertical", 1);
  controller->setSprinting(true);
  engine.advance(0.5);
  EXPECT_NEAR(anim->getFloat("speed"), controller->sprintSpeed, 0.01f);
  EXPECT_TRUE(anim->getBool("isSprinting"));
  EXPECT_FALSE(anim->getBool("isFlying"));

  controller->setSprinting(false);
  controller->setFlying(true);
  EXPECT_TRUE(anim->getBool("isFlying")) << "at once, not only at the next step";
  // Emptied before the next step could write false, so the parameter keeps the true from the
  // sprint although sprinting has ended.
  controller->sprintingParameter = "";
  input().setAxis("Vertical", 0);
  engine.advance(0.2);
  EXPECT_FLOAT_EQ(anim->getFloat("speed"), 0);
  EXPECT_TRUE(anim->getBool("isSprinting")) << "an empty name leaves that parameter alone";
}

}  // namespace
