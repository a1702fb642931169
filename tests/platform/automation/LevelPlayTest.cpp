// Levels 1 and 2 played through the real binary with a player's input only:
// the on-screen stick and buttons pressed with fingers, and the briefing's
// close button. Level 1: walk up to the car by the mall until the power button
// is offered, seize the car, carry it over the robot and let it fall on it.
// Level 2: walk up to the gangster and punch it down. The test reads positions
// as a player watches the screen; it sets nothing that decides the outcome.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/automation/GameProcess.h"
#include "support/TestEngine.h"

using nlohmann::json;
using testing_support::TempDir;

namespace {

// The on-screen controls of the 1280 x 720 window (canvas units are pixels here).
constexpr float kStickX = 175, kStickY = 555, kStickRadius = 125;
constexpr float kPowerX = 1000, kPowerY = 630;
constexpr float kPunchX = 1160, kPunchY = 600;
constexpr int kStickFinger = 1, kButtonFinger = 2;

struct Flat {
  float x, z;
};

class LevelPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = std::make_unique<TempDir>();
    game = std::make_unique<GameProcess>(std::vector<std::string>{
        SKYGUARD_BINARY, "--headless", "--automation", "--data-dir", data->path().string()});
  }
  void TearDown() override {
    game->request({{"cmd", "quit"}});
    EXPECT_EQ(game->wait(), 0);
  }

  json ok(const json& req) {
    json r = game->request(req);
    EXPECT_EQ(r.value("ok", false), true) << req.dump() << " -> " << r.dump();
    return r;
  }
  json object(const std::string& path) { return ok({{"cmd", "object"}, {"path", path}}); }
  Flat at(const std::string& path) {
    const json p = object(path)["position"];
    return {p[0].get<float>(), p[2].get<float>()};
  }
  bool shown(const std::string& path) { return object(path)["activeInHierarchy"].get<bool>(); }
  json get(const std::string& path, const char* component, const char* field) {
    return ok(
        {{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
  }
  int kills() { return ok({{"cmd", "globals"}})["globals"]["enemyDeadCount"].get<int>(); }
  void step(int frames = 1) { ok({{"cmd", "step"}, {"frames", frames}}); }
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
    for (int i = 0; i < 120 && !shown("DialogCanvas/Dialog/Close"); ++i) step(6);
    ok({{"cmd", "click"}, {"path", "DialogCanvas/Dialog/Close"}});
    step();
  }

  std::unique_ptr<TempDir> data;
  std::unique_ptr<GameProcess> game;
};

TEST_F(LevelPlayTest, Level1ACarSeizedCarriedAndDroppedOnTheRobotWinsIt) {
  startLevel(1);
  const std::string robot = "Levels/Level1/Enemies/Robot";
  const std::string power = "Canvas/PlayerControls/Power";
  EXPECT_FALSE(shown(power));

  // Up the street towards the car parked by the mall, until the view's aim rests on it.
  stick(0, 1);
  int frames = 0;
  for (; frames < 180 && !shown(power); frames += 3) step(3);
  letGoOfStick();
  step(10);
  ASSERT_TRUE(shown(power)) << "the power button is offered by aiming at the car";

  tap(kPowerX, kPowerY);
  const std::string car = get("Hero", "PlayerPowers", "DraggingItem").get<std::string>();
  ASSERT_EQ(car, "MainCamera/MallCar") << "the car is seized and carried with the view";
  EXPECT_TRUE(shown("MainCamera/BlackHole"));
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
  EXPECT_FALSE(shown("Panels/Complete"));
  ok({{"cmd", "advance"}, {"seconds", 1.6}});
  EXPECT_TRUE(shown("Panels/Complete")) << "the level is won";
  EXPECT_EQ(kills(), 1) << "counted once";
  // About 5 s after the throw: the car's restore has blown it up (at 4 s) and it goes soon after.
  ok({{"cmd", "advance"}, {"seconds", 3.0}});
  EXPECT_FALSE(ok({{"cmd", "objects"}, {"name", "Explosion(Clone)"}})["objects"].empty());
  ok({{"cmd", "advance"}, {"seconds", 1.5}});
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
  ok({{"cmd", "advance"}, {"seconds", 1.6}});
  EXPECT_TRUE(shown("Panels/Complete"));
}

}  // namespace
