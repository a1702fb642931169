// Levels 1 and 2 played through the real binary with a player's input only:
// the on-screen stick and buttons pressed with fingers, and the briefing's
// close button. Level 1: walk up to the car by the mall until the power button
// is offered, seize the car, carry it over the robot and let it fall on it.
// Level 2: walk up to the gangster and punch it down. The test reads positions
// as a player watches the screen; it sets nothing that decides the outcome.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "support/DriverTest.h"

using nlohmann::json;

namespace {

// The on-screen controls of the 1280 x 720 window (canvas units are pixels here).
constexpr float kStickX = 175, kStickY = 555, kStickRadius = 125;
constexpr float kPowerX = 1000, kPowerY = 630;
constexpr float kPunchX = 1160, kPunchY = 600;
constexpr int kStickFinger = 1, kButtonFinger = 2;

struct Flat {
  float x, z;
};

class LevelPlayTest : public testing_support::DriverTest {
 protected:
  void SetUp() override { start(); }

  Flat at(const std::string& path) {
    const json p = object(path)["position"];
    return {p[0].get<float>(), p[2].get<float>()};
  }
  int kills() { return ok({{"cmd", "globals"}})["globals"]["enemyDeadCount"].get<int>(); }
  void finger(int id, float x, float y, bool down) {
    ok({{"cmd", "input"}, {"pointer", {{"x", x}, {"y", y}, {"down", down}, {"id", id}}}});
  }
  void tap(float x, float y) {
    finger(kButtonFinger, x, y, true);
    step();
    finger(kButtonFinger, x, y, false);
    step();
  }
  // The stick pushed towards (right, up), each in [-1, 1].
  void stick(float right, float up) {
    finger(kStickFinger, kStickX + right * kStickRadius * 0.95f,
           kStickY - up * kStickRadius * 0.95f, true);
  }
  void letGoOfStick() { finger(kStickFinger, kStickX, kStickY, false); }

  // Walks the hero with the stick until `mover` (the hero, or what it carries) stands within
  // `within` of `goal`, steering in the view's frame as the player would; false if it takes
  // longer than `seconds`.
  bool steer(const std::function<Flat()>& mover, const std::function<Flat()>& goal, float within,
             double seconds) {
    for (int frame = 0; frame < seconds * 60; frame += 3) {
      const Flat m = mover(), g = goal();
      const float dx = g.x - m.x, dz = g.z - m.z, d = std::hypot(dx, dz);
      if (d < within) {
        letGoOfStick();
        step();
        return true;
      }
      const float yaw = get("MainCamera", "OrbitCam", "rotationYAxis").get<float>() * 0.0174533f;
      const float push = std::min(1.0f, d / 1.5f);
      stick(push * (dx * std::cos(yaw) - dz * std::sin(yaw)) / d,
            push * (dx * std::sin(yaw) + dz * std::cos(yaw)) / d);
      step(3);
    }
    letGoOfStick();
    step();
    return false;
  }
  void startLevel(int level) {
    ok({{"cmd", "setsetting"}, {"key", "tutorial"}, {"value", 1}});  // a returning player
    ok({{"cmd", "setglobal"}, {"field", "activeLevel"}, {"value", level}});
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    for (int i = 0; i < 120 && !active("DialogCanvas/Dialog/Close"); ++i) step(6);
    click("DialogCanvas/Dialog/Close");
    step();
  }
};

TEST_F(LevelPlayTest, Level1ACarSeizedCarriedAndDroppedOnTheRobotWinsIt) {
  startLevel(1);
  const std::string robot = "Levels/Level1/Enemies/Robot";
  const std::string power = "Canvas/PlayerControls/Power";
  EXPECT_FALSE(active(power));

  // Up the street towards the car parked by the mall, until the view's aim rests on it.
  stick(0, 1);
  int frames = 0;
  for (; frames < 180 && !active(power); frames += 3) step(3);
  letGoOfStick();
  step(10);
  ASSERT_TRUE(active(power)) << "the power button is offered by aiming at the car";

  tap(kPowerX, kPowerY);
  const std::string car = get("Hero", "PlayerPowers", "DraggingItem").get<std::string>();
  ASSERT_EQ(car, "MainCamera/MallCar") << "the car is seized and carried with the view";
  EXPECT_TRUE(active("MainCamera/BlackHole"));
  step(60);  // drawn up to the black hole

  // Carry it over the robot, staying out of its sight and its reach.
  ASSERT_TRUE(steer([&] { return at(car); }, [&] { return at(robot); }, 0.4f, 20));
  EXPECT_FALSE(get(robot, "EnemyAI", "playerDetected").get<bool>());
  const Flat hero = at("Hero"), target = at(robot);
  EXPECT_GT(std::hypot(hero.x - target.x, hero.z - target.z), 3.5f);

  tap(kPowerX, kPowerY);  // let go: it falls on the robot
  EXPECT_TRUE(get("Hero", "PlayerPowers", "DraggingItem").is_null());
  for (frames = 0; frames < 120 && kills() == 0; ++frames) step();
  EXPECT_EQ(kills(), 1) << "the falling car kills the robot";
  EXPECT_TRUE(get(robot, "EnemyAI", "isDead").get<bool>());
  EXPECT_FALSE(active("Panels/Complete"));
  advance(1.6);
  EXPECT_TRUE(active("Panels/Complete")) << "the level is won";
  EXPECT_EQ(kills(), 1) << "counted once";
  // About 5 s after the throw: the car's restore has blown it up (at 4 s) and it goes soon after.
  advance(3.0);
  EXPECT_FALSE(ok({{"cmd", "objects"}, {"name", "Explosion(Clone)"}})["objects"].empty());
  advance(1.5);
  EXPECT_TRUE(ok({{"cmd", "objects"}, {"name", "MallCar"}})["objects"].empty());
}

TEST_F(LevelPlayTest, Level2TheGangsterIsPunchedDown) {
  startLevel(2);
  const std::string gangster = "Levels/Level2/Enemies/Gangster";
  // Off the road onto the sidewalk, then up to the gangster.
  ASSERT_TRUE(steer([&] { return at("Hero"); }, [] { return Flat{90, 8}; }, 0.8f, 10));
  ASSERT_TRUE(steer([&] { return at("Hero"); }, [&] { return at(gangster); }, 1.3f, 10));
  int punches = 0;
  for (; punches < 12 && !get(gangster, "EnemyAI", "isDead").get<bool>(); ++punches) {
    tap(kPunchX, kPunchY);
    step(16);
  }
  EXPECT_TRUE(get(gangster, "EnemyAI", "isDead").get<bool>()) << "beaten with punches";
  EXPECT_GT(get("Hero", "Player", "currentHealth").get<int>(), 0) << "and the hero stands";
  EXPECT_EQ(kills(), 1);
  advance(1.6);
  EXPECT_TRUE(active("Panels/Complete"));
}

}  // namespace
