// The hero and the cars stay in the city whatever sends them out of it: the city's bounds
// bring a lost body back, and the hero back to the running level's start marker.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "state/GameConstants.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// The largest distance along one axis, so comparing it with bounds() tests for a cube round the
// origin: (3, -7, 2) gives 7.
float farthest(const Vec3& p) {
  return std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)});
}

class WorldBoundsTest : public ::testing::Test {
 protected:
  void SetUp() override { startLevel1(); }
  // Kept apart from SetUp so that a test can begin the level again midway. The setting and the
  // level are written before the load, and `hero` is looked up anew after it, because loading
  // replaces the scene's objects.
  void startLevel1() {
    GameConstants::reset();
    engine->settings().setInt(GameConstants::tutorial, 1);
    GameConstants::activeLevel = 1;
    engine.load("GamePlay");
    SceneObject* close = engine.world().findPath("DialogCanvas/Dialog/Close");
    ASSERT_NE(close, nullptr);
    // The briefing does not open at once, so this waits for its Close button, at most 600 frames
    // (10 s).
    for (int i = 0; i < 60 * 10 && !close->activeInHierarchy(); ++i) engine.step(1);
    close->getComponent<Button>()->click();
    engine.step(1);
    hero = engine.world().findPath("Hero");
    ASSERT_NE(hero, nullptr);
  }
  void TearDown() override { GameConstants::reset(); }

  // Insists that the button is showing, since a player could not press a hidden one.
  void click(const char* path) {
    SceneObject* button = engine.world().findPath(path);
    ASSERT_TRUE(button && button->activeInHierarchy()) << path;
    button->getComponent<Button>()->click();
  }
  float bounds() { return engine->subsystem<Physics>()->worldBounds(); }

  testing_support::TestEngine engine;
  SceneObject* hero = nullptr;
};

// The button is released at the end; left down, it would go on acting in later steps.
void holdButton(testing_support::TestEngine& e, const char* name, int frames) {
  e->subsystem<Input>()->setButton(name, true);
  for (int i = 0; i < frames; ++i) e.step(1);
  e->subsystem<Input>()->setButton(name, false);
}

TEST_F(WorldBoundsTest, TheHeroLostOutOfTheCityIsBackOnTheLevelsStartAndPlaysOn) {
  // A copy of the position, so it stays valid when startLevel1() loads the scene again.
  const Vec3 start = engine.world().findPath("Starts/Start1")->transform().position();
  struct Case {
    const char* what;
    std::function<void()> loseHero;
  };
  // The lambdas capture by reference, so the second case moves the hero found after the reload and
  // not the one from SetUp.
  const Case cases[] = {
      {"climbing at an absurd speed",
       [&] {
         click("Canvas/PlayerControls/Fly");
         engine.step(90);
         // Away from the start first, so that its last place in the world is not the start.
         hero->transform().setPosition(start + Vec3(40, 30, 0));
         engine.step(1);
         // At 60 frames a second this is about 16,667 units a frame, far past the city's bounds,
         // which the next test holds below 2000.
         hero->getComponent<ThirdPersonController>()->climbSpeed = 1e6f;
         holdButton(engine, "Jump", 3);
         hero->getComponent<ThirdPersonController>()->climbSpeed = 5;
       }},
      {"put high above the city", [&] { hero->transform().setPosition(start + Vec3(0, 5000, 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp has already started the level for the first case; comparing addresses picks out the
    // later ones, which need a fresh start.
    if (&c != cases) startLevel1();
    // The search of the log begins here, so a line written during an earlier case cannot satisfy
    // this one.
    const size_t mark = log().total();
    c.loseHero();
    engine.step(2);
    const Vec3 at = hero->transform().position();
    EXPECT_LT(glm::length(at - start), 1.0f) << at.x << " " << at.y << " " << at.z;
    EXPECT_GE(log().find("Hero: back on level 1's start marker (-120.0, 0.0, -162.0)", mark), 0);
    engine->subsystem<Input>()->setAxis("Vertical", 1);
    engine.step(30);
    engine->subsystem<Input>()->setAxis("Vertical", 0);
    EXPECT_GT(glm::length(hero->transform().position() - at), 0.5f) << "it moves on from there";
  }
}

TEST_F(WorldBoundsTest, ACarThrownOutByItsCentreOfMassStaysInTheCityAndSoDoesTheHero) {
  SceneObject* car = engine.world().findPath("Traffic/PlayerCar/LargeCar");
  if (!car->activeInHierarchy()) car = engine.world().findPath("Traffic/PlayerCar/SmallCar");
  ASSERT_TRUE(car->activeInHierarchy());
  // Beside the car, because click() needs the EnterCar button to be showing.
  hero->transform().setPosition(car->transform().position() + car->transform().right() * 1.5f);
  engine.step(2);
  click("Canvas/PlayerControls/EnterCar");
  engine.advance(3.5);
  // As the car's child, the hero goes wherever the car is thrown.
  ASSERT_EQ(hero->parent(), car);
  // A centre of mass a million units below the car gives the driving forces an enormous lever to
  // throw it with.
  car->getComponent<Rigidbody>()->centerOfMass = Vec3(0, -1e6f, 0);
  engine->subsystem<Input>()->setAxis("Vertical", 1);
  engine.step(120);
  engine->subsystem<Input>()->setAxis("Vertical", 0);
  EXPECT_LE(farthest(car->transform().position()), bounds());
  click("Canvas/CarControls/ExitCar");
  engine.advance(1.5);
  ASSERT_EQ(hero->parent(), nullptr);
  const Vec3 c = car->transform().position(), h = hero->transform().position();
  EXPECT_LE(farthest(c), bounds()) << c.x << " " << c.y << " " << c.z;
  EXPECT_LT(glm::length(h - c), 5) << "the hero steps out beside the car";
  EXPECT_LT(bounds(), 2000) << "the city's bounds, not the engine's default";
}

}  // namespace
