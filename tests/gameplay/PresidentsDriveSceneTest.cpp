// Level 9's opening in the real "GamePlay" scene, for the player who does not
// wait for it: while the opening's camera turns over the president's car and
// until his welcome opens the briefing (and shows the main camera) at 6.2 s,
// the hero may already drive or stand by the president. The welcome also
// shows the driver's arrow, which the levels that are not driven leave hidden.
// On the drive, a boom swinging across a lane stops where it struck; the
// estate's lawn ends the drive only for the president's car past the route's
// stop.

#include <gtest/gtest.h>

#include "cameras/MyLookAt.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "state/GameConstants.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

class PresidentsDriveSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::reset();
    engine->settings().setInt(GameConstants::tutorial, 1);  // a returning player
    GameConstants::activeLevel = 9;
    engine.load("GamePlay");
    hero = engine.world().findPath("Hero");
    ASSERT_NE(hero, nullptr);
  }
  void TearDown() override { GameConstants::reset(); }

  // Puts the hero, at rest, at `at` and lets the physics see him there.
  void standAt(Vec3 at) {
    hero->transform().setPosition(at);
    hero->getComponent<Rigidbody>()->stop();
    engine.step(2);
  }
  SceneObject* drawing() {
    Camera* view = Camera::drawing(*engine);
    return view ? &view->object() : nullptr;
  }
  void openingEnds() {
    engine.advance(6.3 - engine->clock().time());
    ASSERT_TRUE(engine.at("DialogCanvas/Dialog").activeSelf()) << "the welcome opens the briefing";
  }

  testing_support::TestEngine engine;
  SceneObject* hero = nullptr;
};

TEST_F(PresidentsDriveSceneTest, AtTheWheelBeforeTheBriefingTheDriversViewStays) {
  standAt({8.5f, 0.2f, -186});  // at the car's door
  engine.at("Canvas/PlayerControls/EnterCar").getComponent<Button>()->click();
  engine.advance(2.2);
  ASSERT_EQ(engine.at("Traffic/PlayerCar/LargeCar").tag(), "Player") << "the hero drives";
  ASSERT_TRUE(engine.at("Levels/Level9/Greeting/CutCam9").activeInHierarchy());
  EXPECT_EQ(drawing(), &engine.at("CarCamera")) << "not the opening's camera, still turning";
  openingEnds();
  EXPECT_TRUE(engine.at("MainCamera").activeSelf()) << "the welcome shows the main camera";
  EXPECT_EQ(drawing(), &engine.at("CarCamera"));
}

TEST_F(PresidentsDriveSceneTest, TheHerosArrowOutlastsTheWelcomeWhereverHeStands) {
  SceneObject& arrow = engine.at("Hero/Arrow");
  const Vec3 president = engine.at("Levels/Level9/Greeting/President").transform().position();
  for (Vec3 at : {president + Vec3(0.6f, 0, 0), president + Vec3(0, 0, 0.6f),
                  president + Vec3(-0.6f, 0, 0)}) {
    standAt(at);
    EXPECT_TRUE(arrow.activeSelf()) << "beside the president, under the welcome";
  }
  openingEnds();
  EXPECT_TRUE(arrow.activeSelf());
  EXPECT_EQ(arrow.getComponent<MyLookAt>()->target.get(), &engine.at("Levels/Level9/Turn0"))
      << "up the road";
}

TEST_F(PresidentsDriveSceneTest, OnlyTheWelcomeShowsTheDriversArrow) {
  engine.step(2);
  EXPECT_TRUE(engine.at("CarCamera/Arrow").activeSelf()) << "level 9 is driven";
  for (int level : {1, 5, 10}) {  // enemies or destinations of their own, none driven
    GameConstants::activeLevel = level;
    engine.load("GamePlay");
    engine.step(2);
    EXPECT_FALSE(engine.at("CarCamera/Arrow").activeSelf()) << "level " << level;
  }
}

TEST_F(PresidentsDriveSceneTest, TheBoomThatStrikesTheHeroStopsWhereItIsBlinksAndLosesTheLevel) {
  SceneObject& boom = engine.at("Levels/Level9/RoadWorks/Boom0");
  SceneObject& hinge = engine.at("Levels/Level9/RoadWorks/Boom0/Hinge");
  SceneObject& arm = engine.at("Levels/Level9/RoadWorks/Boom0/Hinge/Arm");
  auto* renderer = arm.getComponent<MeshRenderer>();
  const MaterialPtr own = renderer->material();
  engine.advance(5.4 - engine->clock().time());  // on its way up again
  standAt(arm.transform().position() - Vec3(0, 1, 0));
  EXPECT_TRUE(hero->getComponent<Rigidbody>()->isKinematic) << "the hero stops";
  EXPECT_EQ(boom.getComponent<Animator>()->speed, 0) << "and so does the boom";
  const Vec3 struck = hinge.transform().localEulerAngles();
  EXPECT_NE(renderer->material(), own) << "it blinks at once";
  engine.advance(0.5);
  EXPECT_EQ(renderer->material(), own);
  EXPECT_LT(glm::length(hinge.transform().localEulerAngles() - struck), 0.01f)
      << "still where it struck, not risen";
  EXPECT_FALSE(engine.at("Panels/Fail").activeInHierarchy());
  engine.advance(2.6);
  EXPECT_TRUE(engine.at("Panels/Fail").activeInHierarchy()) << "the level is lost 3 s after";
}

// The president gets into his car as the greeting ends; the estate's lawn then takes that car,
// and only once it has passed the route's stop: before, the lawn's end zone is not there.
TEST_F(PresidentsDriveSceneTest, TheLawnTakesThePresidentsCarOnlyAfterTheRoutesStop) {
  standAt({8.5f, 0.2f, -186});
  engine.at("Canvas/PlayerControls/EnterCar").getComponent<Button>()->click();
  engine.advance(2.2);
  SceneObject& car = engine.at("Traffic/PlayerCar/LargeCar");
  ASSERT_EQ(car.tag(), "Player");
  EXPECT_FALSE(engine.at("Traffic/PlayerCar/LargeCar/President").activeSelf())
      << "he still waits outside";
  openingEnds();
  EXPECT_TRUE(engine.at("Traffic/PlayerCar/LargeCar/President").activeSelf()) << "he got in";
  engine.at("DialogCanvas/Dialog/Close").getComponent<Button>()->click();
  auto* body = car.getComponent<Rigidbody>();
  const auto driveTo = [&](Vec3 at) {
    car.transform().setPosition(at);
    body->stop();
    engine.step(2);
  };
  const Vec3 lawn = engine.at("Levels/Level9/Finish").transform().position() + Vec3(-10, -1.5, 15);
  driveTo(lawn);  // over another road onto the lawn, the stop missed
  EXPECT_FALSE(body->isKinematic) << "nothing holds the car";
  engine.advance(3.5);
  EXPECT_FALSE(GameConstants::isLevelComplete) << "the lawn does not end a drive that skipped";

  driveTo(engine.at("Levels/Level9/Turn0").transform().position() - Vec3(0, 1.5, 0));
  EXPECT_TRUE(body->isKinematic) << "the stop holds the car";
  engine.advance(1.4);
  ASSERT_TRUE(engine.at("Levels/Level9/Finish").activeSelf());
  EXPECT_FALSE(body->isKinematic);
  driveTo(lawn);  // past the gate's finish, onto the lawn
  EXPECT_TRUE(body->isKinematic) << "the end zone stops the car";
  EXPECT_FALSE(engine.at("Canvas").activeSelf());
  engine.advance(2.9);
  EXPECT_FALSE(GameConstants::isLevelComplete);
  engine.advance(0.2);
  EXPECT_TRUE(GameConstants::isLevelComplete) << "the end zone wins it 3 s later";
  EXPECT_TRUE(engine.at("Panels/Complete").activeInHierarchy());
}

}  // namespace
