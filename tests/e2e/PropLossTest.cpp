// Levels lost through their props, played through the real binary with a
// player's input: the on-screen stick, drags of the view, the power button and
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

#include "MissionPlay.h"

namespace {

constexpr float kDegreesPerPixel = 180.0f / 1280;  // a swipe across the screen turns half a turn

class PropLossTest : public MissionPlay {
 protected:
  bool failed() { return active("Panels/Fail"); }
  bool walkTo(Flat goal, float within, double seconds) {
    return steer([&] { return at("Hero"); }, [&] { return goal; }, within, seconds);
  }
  // Swipes the view with a finger until its centre rests on `path`: the view turns about the
  // point above the hero's head, so the swipe is the angle from there to the target.
  bool aimAt(const std::string& path) {
    for (int tries = 0; tries < 4; ++tries) {
      const Point from = where("Hero/CameraTarget"), to = where(path);
      const float dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
      const float turn = std::remainder(std::atan2(dx, dz) / kDegrees - viewYaw(), 360.0f);
      const float tilt = -std::atan2(dy, std::hypot(dx, dz)) / kDegrees - viewPitch();
      if (std::abs(turn) < 1.5f && std::abs(tilt) < 1.5f) return true;
      const float px = turn / kDegreesPerPixel, py = tilt / kDegreesPerPixel;
      for (int k = 0; k <= 10; ++k) {
        finger(kLookFinger, kLookX + px * k / 10, kLookY + py * k / 10, true);
        step();
      }
      finger(kLookFinger, kLookX + px, kLookY + py, false);
      advance(2.5);  // the swing dies away
    }
    return false;
  }
};

TEST_F(PropLossTest, Level3TheChainedCrateCarriedOffBreaksItsChainAndLosesTheLevel) {
  startLevel(3);
  const std::string crate = "Levels/Level3/Props/HangingCrate/Crate";
  // Off the road, then along the bridge's walkway to the davit at its south end, behind the
  // robot's back.
  ASSERT_TRUE(walkTo({-7.6f, 20}, 0.6f, 10));
  ASSERT_TRUE(walkTo({-7.6f, 33}, 0.4f, 10));
  ASSERT_TRUE(aimAt(crate));
  EXPECT_TRUE(active("Canvas/PlayerControls/Power")) << "the crate can be seized";
  tap(kPowerX, kPowerY);
  ASSERT_EQ(get("Hero", "PlayerPowers", "DraggingItem"), "MainCamera/Crate");
  EXPECT_FALSE(failed()) << "the chain holds while the crate is only lifted";

  stick(0, -1);  // backs away with it
  for (int frame = 0; frame < 120 && logLines("chain broke") == 0; frame += 2) step(2);
  letGoOfStick();
  EXPECT_GE(logLines("chain broke: "), 1);
  EXPECT_TRUE(ok({{"cmd", "globals"}})["globals"]["isLevelFail"].get<bool>());
  step(2);
  EXPECT_TRUE(failed()) << "the level is lost";
  EXPECT_EQ(get("Panels/Fail/Card/Reason", "Text", "text"), "The crate's chain broke.");
  EXPECT_FALSE(active("Panels/Complete"));
  EXPECT_EQ(logLines("Game Over"), 1);
}

TEST_F(PropLossTest, Level4TheEscapeVanRammedUntilItsHealthIsUsedUpLosesTheLevel) {
  startLevel(4);
  const std::string van = "Levels/Level4/Props/EscapeVan";
  const std::string bar = van + "/HealthBar/Bar";
  EXPECT_EQ(get("Hero/Arrow", "MyLookAt", "target"), van) << "the arrow points at the van";

  // Up the avenue and off it to the patrol car's side; it offers itself, and the hero gets in.
  ASSERT_TRUE(walkTo({93.5f, -179.9f}, 0.3f, 10));
  for (int i = 0; i < 20 && !active("Canvas/PlayerControls/EnterCar"); ++i) step(3);
  click("Canvas/PlayerControls/EnterCar");
  advance(2.2);
  ASSERT_EQ(get("GameManager", "GamePlayManager", "activeCar"), "Levels/Level4/Props/PatrolCar");

  // Rams: the driving stick pushed full ahead into the van until its bar drops (or the level ends),
  // then back off.
  std::vector<float> health;
  for (int ram = 0; ram < 8 && !failed(); ++ram) {
    const float before = get(bar, "Slider", "value").get<float>();
    stick(0, 1);
    for (int frame = 0; frame < 360 && !failed(); frame += 2) {
      step(2);
      if (get(bar, "Slider", "value").get<float>() != before) break;
    }
    const float now = get(bar, "Slider", "value").get<float>();
    if (now != before) health.push_back(now);
    stick(0, -1);
    advance(1.0);
    letGoOfStick();
    step(30);
  }
  EXPECT_EQ(health, (std::vector<float>{67, 34, 1})) << "33 off the bar per ram";
  EXPECT_TRUE(failed()) << "the ram that finds the bar used up wrecks the van and the level";
  EXPECT_EQ(get("Panels/Fail/Card/Reason", "Text", "text"), "The vehicle was wrecked.");
  EXPECT_FALSE(active("Panels/Complete"));
  EXPECT_EQ(logLines("Game Over"), 1);
}

}  // namespace
