// The orbit camera in the real "GamePlay" scene: the aim test sees past the
// hero, and a swipe across the screen turns the view about half a turn, by
// finger or by mouse.

#include <SDL.h>
#include <gtest/gtest.h>

#include "cameras/OrbitCam.h"
#include "gameplay/LevelStart.h"
#include "hero/PlayerPowers.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/kits/SplinePathMover.h"
#include "platform/physics/Physics.h"
#include "state/GameConstants.h"
#include "support/TestEngine.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

class OrbitCamSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(startLevelPastBriefing(engine, 1));
    engine.step(4);
    orbit = engine.at("MainCamera").getComponent<OrbitCam>();
    ASSERT_NE(orbit, nullptr);
  }
  void TearDown() override { GameConstants::reset(); }
  bool powerShown() { return engine.at("Canvas/PlayerControls/Power").activeSelf(); }
  // The view's yaw turned by a swipe of `pixels` across the middle of the screen
  // in `frames` frames, once the momentum has died away.
  template <class Drag>
  float turnOf(Drag drag) {
    const float before = orbit->rotationYAxis;
    drag();
    engine.advance(6);
    return orbit->rotationYAxis - before;
  }
  void fingerSwipe(float pixels, int frames) {
    engine::Input& input = *engine->subsystem<engine::Input>();
    const float x0 = 640 - pixels / 2, y = 300;
    input.setPointer(1, {x0, y}, true);
    engine.step();
    for (int i = 1; i <= frames; ++i) {
      input.setPointer(1, {x0 + pixels * i / frames, y}, true);
      engine.step();
    }
    input.setPointer(1, {x0 + pixels, y}, false);
    engine.step();
  }
  void mouseSwipe(float pixels, int frames) {
    engine::SdlInput sdl(*engine->subsystem<engine::Input>());
    sdl.setWindowSize({1280, 720});
    const int x0 = static_cast<int>(640 - pixels / 2), y = 300;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = x0;
    e.button.y = y;
    sdl.handle(e);
    engine.step();
    int x = x0;
    for (int i = 1; i <= frames; ++i) {
      const int next = x0 + static_cast<int>(pixels * i / frames);
      SDL_Event m{};
      m.type = SDL_MOUSEMOTION;
      m.motion.x = next;
      m.motion.y = y;
      m.motion.xrel = next - x;
      m.motion.state = SDL_BUTTON_LMASK;
      sdl.handle(m);
      x = next;
      engine.step();
    }
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    e.button.x = x;
    sdl.handle(e);
    engine.step();
  }

  testing_support::TestEngine engine;
  OrbitCam* orbit = nullptr;
};

TEST_F(OrbitCamSceneTest, AimTestSeesPastTheHeroToACarAtTheViewCentre) {
  SceneObject& cam = engine.at("MainCamera");
  SceneObject& hero = engine.at("Hero");
  // A clear street but for one traffic car, held out of sight.
  SceneObject* car = nullptr;
  for (engine::Transform* t : engine.at("Levels/Level1/Traffic").transform().children()) {
    SceneObject& o = t->object();
    if (!car && o.compareTag("Traffic")) {
      car = &o;
      o.getComponent<engine::SplinePathMover>()->setEnabled(false);
      o.transform().setPosition({0, -200, 0});
    } else {
      o.setActive(false);
    }
  }
  ASSERT_NE(car, nullptr);
  engine.at("Canvas/PlayerControls/Power").setActive(false);
  engine.step(3);
  auto* physics = engine->subsystem<engine::Physics>();
  const float pitch = orbit->rotationXAxis;
  for (float p : {-20.0f, 0.0f, pitch, 30.0f, 45.0f}) {  // looking up to looking well down
    orbit->rotationXAxis = p;
    engine.step();
    engine::RaycastHit hit;
    if (physics->raycast(cam.transform().position(), cam.transform().forward(), orbit->range,
                         hit)) {
      EXPECT_NE(hit.object.get(), &hero) << "the aim ray stops at the hero, pitch " << p;
    }
  }
  orbit->rotationXAxis = pitch;
  engine.step(2);
  EXPECT_FALSE(powerShown());

  // A traffic car pulls up just ahead of the hero, under the view centre.
  Vec3 ahead = cam.transform().forward();
  ahead.y = 0;
  car->transform().setPosition(hero.transform().position() + 2.6f * glm::normalize(ahead));
  engine.step(3);
  EXPECT_TRUE(powerShown());

  // Away again: the ray reaches nothing within its range, and a press would seize nothing.
  car->transform().setPosition({0, -200, 0});
  engine.step(3);
  EXPECT_FALSE(powerShown());
}

TEST_F(OrbitCamSceneTest, EnemiesStillHitTheHerosBodyAtAnyHeight) {
  SceneObject& hero = engine.at("Hero");
  const Vec3 p = hero.transform().position();
  auto* physics = engine->subsystem<engine::Physics>();
  for (float height : {0.5f, 1.0f, 1.35f, 1.7f}) {
    engine::RaycastHit hit;
    const Vec3 from = p + Vec3(6, height, 0);
    ASSERT_TRUE(physics->raycast(from, Vec3(-1, 0, 0), 10, hit)) << height;
    EXPECT_EQ(hit.object.get(), &hero) << height << ": the hero's own body, which takes the damage";
  }
}

TEST_F(OrbitCamSceneTest, SwipeAcrossTheScreenTurnsAboutHalfATurn) {
  const float fast = turnOf([&] { fingerSwipe(1280, 20); });
  EXPECT_NEAR(std::abs(fast), 180, 40);
  EXPECT_GT(fast, 0) << "a swipe to the right turns the view to the right";
  const float slow = turnOf([&] { fingerSwipe(640, 90); });
  EXPECT_NEAR(slow, 90, 25) << "half the swipe, half the turn, however slow";
  const float mouse = turnOf([&] { mouseSwipe(1280, 20); });
  EXPECT_NEAR(mouse, fast, 20) << "the mouse turns the view as a finger does";
}

// The power reaches as far as the aim test looks: the button and the aim mark show exactly
// when a press of the power would seize, 12 m past the hero, and not 15 m past him.
TEST_F(OrbitCamSceneTest, ThePowerSeizesExactlyWhereItsButtonShows) {
  SceneObject& cam = engine.at("MainCamera");
  SceneObject& hero = engine.at("Hero");
  SceneObject& mark = engine.at("Canvas/PlayerControls/AimMark");
  auto* powers = hero.getComponent<PlayerPowers>();
  ASSERT_NE(powers, nullptr);
  SceneObject* car = nullptr;
  for (engine::Transform* t : engine.at("Levels/Level1/Traffic").transform().children()) {
    SceneObject& o = t->object();
    if (!car && o.compareTag("Traffic")) {
      car = &o;
      o.getComponent<engine::SplinePathMover>()->setEnabled(false);
    } else {
      o.setActive(false);
    }
  }
  ASSERT_NE(car, nullptr);
  orbit->rotationXAxis = 0;  // a level view
  engine.step(2);
  auto* physics = engine->subsystem<engine::Physics>();
  auto* input = engine->subsystem<engine::Input>();
  for (float past : {12.0f, 15.0f}) {
    SCOPED_TRACE(past);
    const Vec3 from = cam.transform().position();
    const Vec3 along = cam.transform().forward();
    const float toHero = glm::length(engine.at("Hero/CameraTarget").transform().position() - from);
    // The car's body on the view line `past` metres beyond the hero.
    car->transform().setPosition(from + along * (toHero + past) - Vec3(0, 0.8f, 0));
    engine.step(3);
    engine::RaycastHit hit;
    ASSERT_TRUE(physics->raycast(from, along, 100, hit));
    ASSERT_EQ(hit.object.get(), car) << "the car is what lies at the view centre";
    const bool inReach = past < 13;
    EXPECT_EQ(powerShown(), inReach);
    EXPECT_EQ(mark.activeSelf(), inReach);
    input->setButton("Fire2", true);  // the key, not the on-screen button
    engine.step();
    input->setButton("Fire2", false);
    engine.step();
    EXPECT_EQ(powers->DraggingItem.get() == car, inReach) << "a press seizes where it shows";
    if (powers->DraggingItem) {  // throw it away again, out of the way
      input->setButton("Fire2", true);
      engine.step();
      input->setButton("Fire2", false);
      engine.step();
    }
  }
}

}  // namespace
