// The real game through the automation driver: on level 1 the hero waits on
// the road, a traffic car stops for him and offers itself, and he gets in with
// the enter-car button, drives it with the throttle and gets out again.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/DriverTest.h"

using nlohmann::json;

namespace {

class TrafficDriveTest : public testing_support::DriverTest {
 protected:
  // The tutorial setting and the level are written before the scene loads, so that its start
  // already finds them. The briefing is closed last because it hides the interface, and the
  // enter-car button is part of that interface.
  void SetUp() override {
    start();
    ok({{"cmd", "setsetting"}, {"key", "tutorial"}, {"value", 1}});
    ok({{"cmd", "setglobal"}, {"field", "activeLevel"}, {"value", 1}});
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    click("DialogCanvas/Dialog/Close");
  }
  // Reads the first component of the given type. A missing one is recorded as a failure, since the
  // returned false alone would let an EXPECT_FALSE pass on a car that lacks the component.
  static bool enabled(const json& o, const char* type) {
    for (const json& c : o["components"])
      if (c["type"] == type) return c["enabled"].get<bool>();
    ADD_FAILURE() << "no " << type;
    return false;
  }
  static float distance(const json& a, const json& b) {
    float d2 = 0;
    for (int i = 0; i < 3; ++i) d2 += std::pow(a[i].get<float>() - b[i].get<float>(), 2.0f);
    return std::sqrt(d2);
  }
};

TEST_F(TrafficDriveTest, HeroGetsIntoATrafficCarThatStopsForHimAndDrivesIt) {
  const char* enter = "Canvas/PlayerControls/EnterCar";
  EXPECT_FALSE(active(enter));
  double waited = 0;
  // Polls in quarter seconds and stops as soon as the button shows, at most 240 polls for the 60
  // s.
  while (!active(enter) && waited < 60) {
    advance(0.25);
    waited += 0.25;
  }
  ASSERT_TRUE(active(enter)) << "no car came by the hero in a minute";
  // Taken before the entry: afterwards the hero is a hidden child of the car and no longer marks
  // where he stood.
  const json hero = object("Hero")["position"];

  ok({{"cmd", "click"}, {"path", enter}});
  EXPECT_EQ(ok({{"cmd", "globals"}})["globals"]["enterCarCheck"], true);
  advance(1.2);  // the car holding the hero claims the entry
  const json claimed = get("GameManager", "GamePlayManager", "activeCar");
  // Must hold before the conversion below, which throws on anything but a string.
  ASSERT_TRUE(claimed.is_string());
  const std::string car = claimed.get<std::string>();
  EXPECT_EQ(ok({{"cmd", "globals"}})["globals"]["enterCarCheck"], false);
  EXPECT_EQ(object(car)["tag"], "Traffic");
  EXPECT_LT(distance(hero, object(car)["position"]), 8) << "the car by the hero";

  advance(1.0);  // the switch, 2 s after the press
  json o = object(car);
  EXPECT_EQ(o["tag"], "Player");
  EXPECT_FALSE(enabled(o, "StraightTraffic"));
  EXPECT_FALSE(enabled(o, "SplinePathMover"));
  EXPECT_TRUE(enabled(o, "CarController"));
  EXPECT_TRUE(active("CarCamera"));
  EXPECT_TRUE(active("Canvas/CarControls/ExitCar"));
  EXPECT_FALSE(active("MainCamera"));
  EXPECT_EQ(object(car + "/Hero")["parent"], car) << "the hero rides hidden in the car";
  EXPECT_FALSE(active(car + "/Hero"));

  // The second without throttle is the control for the drive. With less than 1 m of drift there
  // and more than 4 m from the same starting point at the end, at least 3 m must come from the
  // throttle.
  const json parked = o["position"];
  advance(1.0);
  EXPECT_LT(distance(parked, object(car)["position"]), 1.0f) << "no throttle, no motion";
  ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 1}});
  advance(2.5);
  ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 0}});
  EXPECT_GT(distance(parked, object(car)["position"]), 4.0f) << "the hero drives it";

  ok({{"cmd", "click"}, {"path", "Canvas/CarControls/ExitCar"}});
  advance(1.1);
  EXPECT_EQ(object(car)["tag"], "Traffic");
  EXPECT_TRUE(active("MainCamera"));
  EXPECT_TRUE(active("Hero"));
  // The hero is a root object again, so the plain path finds him and his parent is null.
  EXPECT_EQ(object("Hero")["parent"], nullptr);
  EXPECT_FALSE(active("CarCamera"));
}

}  // namespace
