// The keyboard's (and a game controller's) punch, flight, sprint and car keys
// press the on-screen buttons they stand for, in the real game on level 1.

#include <gtest/gtest.h>

#include <string>

#include "e2e/MissionPlay.h"

using nlohmann::json;

namespace {

class ControlKeysTest : public MissionPlay {
 protected:
  bool global(const char* name) { return ok({{"cmd", "globals"}})["globals"][name].get<bool>(); }
  // Asks the controller itself, because the global "isFlying" follows the sprint button: it drops
  // when sprint is let go.
  bool flying() {
    return ok({{"cmd", "call"},
               {"path", "Hero"},
               {"component", "ThirdPersonController"},
               {"op", "isFlying"},
               {"args", json::array()}})["value"]
        .get<bool>();
  }
  // The button stays down over any number of frames until a second call lets it go.
  void hold(const char* button, bool down) {
    ok({{"cmd", "input"}, {"button", button}, {"down", down}});
  }
};

TEST_F(ControlKeysTest, PunchFlightSprintAndCarKeysPressTheirButtons) {
  startLevel(1);
  hold("Fire1", true);
  step();
  EXPECT_TRUE(global("isAttacking")) << "the punch key opens the punch window";
  hold("Fire1", false);
  advance(0.2);
  EXPECT_FALSE(global("isAttacking"));

  press("Fly");
  EXPECT_TRUE(flying());
  EXPECT_FALSE(active("Canvas/PlayerControls/Punch")) << "as the flight button does";
  advance(1.1);
  hold("Sprint", true);
  step();
  EXPECT_TRUE(global("isFlying")) << "the sprint key holds the sprint button: the speed effect";
  hold("Sprint", false);
  step();
  EXPECT_FALSE(global("isFlying"));
  // Sprint is still held when the flight ends, so the global can only fall because its button was
  // hidden; the key is let go after that check.
  hold("Sprint", true);
  step();
  press("Fly");
  EXPECT_FALSE(global("isFlying")) << "the sprint button hidden with the flight lets go";
  hold("Sprint", false);
  EXPECT_FALSE(flying());
  EXPECT_TRUE(active("Canvas/PlayerControls/Punch"));
  advance(2);

  // A traffic car stops for the hero on the road and offers itself.
  for (int i = 0; i < 240 && !active("Canvas/PlayerControls/EnterCar"); ++i) advance(0.25);
  // The wait above covers at most 60 s of play (240 times 0.25 s). The test stops here without a
  // car, as everything below needs one.
  ASSERT_TRUE(active("Canvas/PlayerControls/EnterCar"));
  press("Use");
  advance(2.2);
  // The reference comes back as the car's path. It is kept so that the same car is checked after
  // the hero gets out, and tested for being a string before it is read as one.
  const json car = get("GameManager", "GamePlayManager", "activeCar");
  ASSERT_TRUE(car.is_string());
  EXPECT_EQ(object(car.get<std::string>())["tag"], "Player") << "the hero drives it";
  EXPECT_TRUE(active("Canvas/CarControls/ExitCar"));
  // The same key now stands for the exit button, as the hero is in the car.
  press("Use");
  advance(1.1);
  EXPECT_EQ(object(car.get<std::string>())["tag"], "Traffic") << "and gets out again";
  EXPECT_TRUE(active("Hero"));
}

}  // namespace
