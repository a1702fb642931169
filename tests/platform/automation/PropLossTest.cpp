// Levels lost through their props, played through the real binary with a
// player's input: the movement axes, drags of the view, the power button and
// the car buttons. Level 3: the crate hanging on its chain by the bridge is
// seized with the power and carried off, its chain breaks and the level is
// lost. Level 4: the hero drives the patrol car into the terrorists' escape
// van until its health bar is used up, and the wrecked van loses the level.
// The test reads positions as a player watches the screen; it sets nothing
// that decides the outcome.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/DriverTest.h"

using nlohmann::json;

namespace {

constexpr float kPowerX = 1000, kPowerY = 630;     // the power button at 1280 x 720
constexpr float kDegreesPerPixel = 180.0f / 1280;  // a swipe across the screen turns half a turn
constexpr float kRadians = 0.0174533f;

class PropLossTest : public testing_support::DriverTest {
 protected:
  void SetUp() override { start(); }

  void startLevel(int level) {
    ok({{"cmd", "setsetting"}, {"key", "tutorial"}, {"value", 1}});  // a returning player
    ok({{"cmd", "setglobal"}, {"field", "activeLevel"}, {"value", level}});
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    for (int i = 0; i < 120 && !active("DialogCanvas/Dialog/Close"); ++i) step(6);
    click("DialogCanvas/Dialog/Close");
    step();
  }
  json at(const std::string& path) { return object(path)["position"]; }
  void axis(const char* name, float value) {
    ok({{"cmd", "input"}, {"axis", name}, {"value", value}});
  }
  void finger(int id, float x, float y, bool down) {
    ok({{"cmd", "input"}, {"pointer", {{"x", x}, {"y", y}, {"down", down}, {"id", id}}}});
  }
  float view(const char* field) { return get("MainCamera", "OrbitCam", field).get<float>(); }
  bool failed() { return active("Panels/Fail"); }

  // Walks the hero with the movement axes, in the view's frame, until it stands within `within`
  // of (x, z); false if that takes longer than `seconds`.
  bool walkTo(float x, float z, float within, double seconds) {
    for (int frame = 0; frame < seconds * 60; frame += 3) {
      const json h = at("Hero");
      const float dx = x - h[0].get<float>(), dz = z - h[2].get<float>();
      const float d = std::hypot(dx, dz);
      if (d < within) break;
      const float yaw = view("rotationYAxis") * kRadians, push = std::min(1.0f, d / 1.5f);
      axis("Horizontal", push * (dx * std::cos(yaw) - dz * std::sin(yaw)) / d);
      axis("Vertical", push * (dx * std::sin(yaw) + dz * std::cos(yaw)) / d);
      step(3);
    }
    axis("Horizontal", 0);
    axis("Vertical", 0);
    step();
    const json h = at("Hero");
    return std::hypot(x - h[0].get<float>(), z - h[2].get<float>()) < within;
  }
  // Swipes the view with a finger until its centre rests on `path`: the view turns about the
  // point above the hero's head, so the swipe is the angle from there to the target.
  bool aimAt(const std::string& path) {
    for (int tries = 0; tries < 4; ++tries) {
      const json from = at("Hero/CameraTarget"), to = at(path);
      float d[3];
      for (int i = 0; i < 3; ++i) d[i] = to[i].get<float>() - from[i].get<float>();
      const float yaw = std::atan2(d[0], d[2]) / kRadians;
      const float pitch = -std::atan2(d[1], std::hypot(d[0], d[2])) / kRadians;
      const float turn = std::remainder(yaw - view("rotationYAxis"), 360.0f);
      const float tilt = pitch - view("rotationXAxis");
      if (std::abs(turn) < 1.5f && std::abs(tilt) < 1.5f) return true;
      const float px = turn / kDegreesPerPixel, py = -tilt / kDegreesPerPixel;
      finger(3, 640, 300, true);
      step();
      for (int k = 1; k <= 10; ++k) {
        finger(3, 640 + px * k / 10, 300 - py * k / 10, true);
        step();
      }
      finger(3, 640 + px, 300 - py, false);
      step(150);  // the swing dies away
    }
    return false;
  }
  void pressPower() {
    finger(2, kPowerX, kPowerY, true);
    step();
    finger(2, kPowerX, kPowerY, false);
    step();
  }
  int logLines(const std::string& text) {
    int n = 0;
    const json reply = ok({{"cmd", "log"}});
    for (const json& line : reply["lines"])
      n += line.get<std::string>().find(text) != std::string::npos;
    return n;
  }
};

TEST_F(PropLossTest, Level3TheChainedCrateCarriedOffBreaksItsChainAndLosesTheLevel) {
  startLevel(3);
  const std::string crate = "Levels/Level3/Props/HangingCrate/Crate";
  // Off the road, then along the bridge's walkway to the davit at its south end, behind the
  // robot's back.
  ASSERT_TRUE(walkTo(-7.6f, 20, 0.6f, 10));
  ASSERT_TRUE(walkTo(-7.6f, 33, 0.4f, 10));
  ASSERT_TRUE(aimAt(crate));
  EXPECT_TRUE(active("Canvas/PlayerControls/Power")) << "the crate can be seized";
  pressPower();
  ASSERT_EQ(get("Hero", "PlayerPowers", "DraggingItem"), "MainCamera/Crate");
  EXPECT_FALSE(failed()) << "the chain holds while the crate is only lifted";

  axis("Vertical", -1);  // backs away with it
  for (int frame = 0; frame < 120 && logLines("chain broke") == 0; frame += 2) step(2);
  axis("Vertical", 0);
  EXPECT_GE(logLines("chain broke: "), 1);
  EXPECT_TRUE(ok({{"cmd", "globals"}})["globals"]["isLevelFail"].get<bool>());
  step(2);
  EXPECT_TRUE(failed()) << "the level is lost";
  EXPECT_FALSE(active("Panels/Complete"));
  EXPECT_EQ(logLines("Game Over"), 1);
}

TEST_F(PropLossTest, Level4TheEscapeVanRammedUntilItsHealthIsUsedUpLosesTheLevel) {
  startLevel(4);
  const std::string van = "Levels/Level4/Props/EscapeVan";
  const std::string bar = van + "/HealthBar/Bar";
  EXPECT_EQ(get("Hero/Arrow", "MyLookAt", "target"), van) << "the arrow points at the van";

  // Up the avenue to the patrol car's side; it offers itself, and the hero gets in.
  ASSERT_TRUE(walkTo(89, -179.9f, 0.3f, 10));
  for (int i = 0; i < 20 && !active("Canvas/PlayerControls/EnterCar"); ++i) step(3);
  click("Canvas/PlayerControls/EnterCar");
  advance(2.2);
  ASSERT_EQ(get("GameManager", "GamePlayManager", "activeCar"), "Levels/Level4/Props/PatrolCar");

  // Rams: full throttle into the van until its bar drops (or the level ends), then back off.
  std::vector<float> health;
  for (int ram = 0; ram < 8 && !failed(); ++ram) {
    const float before = get(bar, "Slider", "value").get<float>();
    axis("Vertical", 1);
    for (int frame = 0; frame < 360 && !failed(); frame += 2) {
      step(2);
      if (get(bar, "Slider", "value").get<float>() != before) break;
    }
    const float now = get(bar, "Slider", "value").get<float>();
    if (now != before) health.push_back(now);
    axis("Vertical", -1);
    advance(1.0);
    axis("Vertical", 0);
    step(30);
  }
  EXPECT_EQ(health, (std::vector<float>{67, 34, 1})) << "33 off the bar per ram";
  EXPECT_TRUE(failed()) << "the ram that finds the bar used up wrecks the van and the level";
  EXPECT_FALSE(active("Panels/Complete"));
  EXPECT_EQ(logLines("Game Over"), 1);
}

}  // namespace
