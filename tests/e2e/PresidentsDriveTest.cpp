// Level 9 played through the real binary as a player plays it. The president
// waits at his car while the opening runs; the briefing then opens with the
// level's own text and the arrow points up the road. The hero walks to the car
// with the stick, gets in with the button and drives with the throttle and the
// steering where the arrow and its distance lead: the stop at the end of the
// bridge road holds the car through a fade and hands the arrow to the estate,
// whose finish stops the car and wins the level. The drive is lost by driving
// into a barrier or by running out of time. The test reads positions as a
// player watches the screen; it sets nothing that decides the outcome.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/DriverTest.h"

using nlohmann::json;

namespace {

struct Flat {
  float x, z;
};

constexpr const char* kLevel = "Levels/Level9/";
constexpr const char* kBriefing =
    "Mr. President wants to Visit His Wife, Drop Him to His Personal Estate!";

class PresidentsDriveTest : public testing_support::DriverTest {
 protected:
  // Level 9 from its start, `frameSeconds` a frame.
  void play(float frameSeconds = 1 / 60.0f) {
    frameTime = frameSeconds;
    if (frameSeconds == 1 / 60.0f)
      start();  // the game's own frame time
    else
      start({"--dt", std::to_string(frameSeconds)});
    ok({{"cmd", "setsetting"}, {"key", "tutorial"}, {"value", 1}});  // a returning player
    ok({{"cmd", "setglobal"}, {"field", "activeLevel"}, {"value", 9}});
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
  }

  static std::string in(const char* name) { return std::string(kLevel) + name; }
  Flat at(const std::string& path) {
    const json p = object(path)["position"];
    return {p[0].get<float>(), p[2].get<float>()};
  }
  float apart(const std::string& a, const std::string& b) {
    const json p = object(a)["position"], q = object(b)["position"];
    float d2 = 0;
    for (int i = 0; i < 3; ++i) d2 += std::pow(p[i].get<float>() - q[i].get<float>(), 2.0f);
    return std::sqrt(d2);
  }
  std::string arrowTarget(const std::string& arrow) {
    const json t = get(arrow, "MyLookAt", "target");
    return t.is_string() ? t.get<std::string>() : "";
  }
  bool held(const std::string& car) { return get(car, "Rigidbody", "isKinematic").get<bool>(); }
  void axis(const char* name, float value) {
    ok({{"cmd", "input"}, {"axis", name}, {"value", value}});
  }

  void closeTheBriefing() {
    for (int i = 0; i < 80 && !active("DialogCanvas/Dialog/Close"); ++i) advance(0.1);
    click("DialogCanvas/Dialog/Close");
    step();
  }
  // Up the pavement with the stick to the car's door, then the enter-car button; the car the
  // hero then drives.
  std::string getIntoTheCar() {
    axis("Vertical", 1);
    advance(1.2);
    axis("Vertical", 0);
    axis("Horizontal", 1);
    advance(0.8);
    axis("Horizontal", 0);
    advance(0.17);
    EXPECT_TRUE(active("Canvas/PlayerControls/EnterCar")) << "the car offers itself";
    click("Canvas/PlayerControls/EnterCar");
    advance(2.2);
    const json car = get("GameManager", "GamePlayManager", "activeCar");
    if (!car.is_string()) {
      ADD_FAILURE() << "no car took the hero in";
      return "";
    }
    EXPECT_EQ(object(car.get<std::string>())["tag"], "Player");
    EXPECT_TRUE(active("CarCamera"));
    return car.get<std::string>();
  }
  // Drives `car` with the throttle and the steering towards each point of `route` in turn, at
  // about 14 m/s, until it has passed the last one or `until` holds; false if neither happens
  // within `seconds`.
  bool drive(
      const std::string& car, const std::vector<Flat>& route, double seconds,
      const std::function<bool()>& until = [] { return false; }) {
    const int kFrames = std::max(1, static_cast<int>(std::lround(0.05f / frameTime)));
    const float kTick = kFrames * frameTime, kCruise = 14;
    size_t next = 0;
    Flat last = at(car);
    for (double t = 0; t < seconds; t += kTick) {
      if (until()) break;
      const json o = object(car);
      const Flat here{o["position"][0].get<float>(), o["position"][2].get<float>()};
      while (next < route.size() && std::hypot(route[next].x - here.x, route[next].z - here.z) < 4)
        ++next;
      if (next == route.size()) break;
      const float yaw = o["euler"][1].get<float>() * 0.0174533f;
      const float want = std::atan2(route[next].x - here.x, route[next].z - here.z);
      const float turn = std::remainder(want - yaw, 6.2831853f);
      const float speed = std::hypot(here.x - last.x, here.z - last.z) / kTick;
      last = here;
      axis("Horizontal", std::clamp(2.5f * turn, -1.0f, 1.0f));
      axis("Vertical", speed < (std::abs(turn) > 0.3f ? kCruise / 2 : kCruise) ? 1.0f : 0.0f);
      step(kFrames);
    }
    axis("Horizontal", 0);
    axis("Vertical", 0);
    return next == route.size() || until();
  }

  float frameTime = 1 / 60.0f;
};

// Along the right-hand lane up the avenue, round the two barriers before the bridge, over it to
// the route's stop at the far end of the road.
const std::vector<Flat> kToTheStop{{3, -180}, {3, -62}, {-3, -44}, {-3, -40}, {3, -22}, {3, 236}};
// East along the street, round the barriers there, to the estate's gate.
const std::vector<Flat> kToTheEstate{{12, 237},  {90, 237},  {100, 243}, {110, 243}, {168, 243},
                                     {180, 237}, {262, 237}, {270, 245}, {270, 260}};

TEST_F(PresidentsDriveTest, ThePresidentDrivenToHisEstateWinsTheLevel) {
  play();
  // The opening: the president at his car, seen by the welcome; the briefing opens at 6.2 s.
  EXPECT_TRUE(active(in("Greeting/President")));
  EXPECT_FALSE(active("DialogCanvas/Dialog"));
  EXPECT_EQ(arrowTarget("Hero/Arrow"), in("Welcome"));
  advance(6.1);
  EXPECT_FALSE(active("DialogCanvas/Dialog"));
  EXPECT_TRUE(active("ScreenFader/Overlay")) << "the fade from 5 s covers the hand-back";
  advance(0.15);
  ASSERT_TRUE(active("DialogCanvas/Dialog")) << "the welcome opens the briefing";
  EXPECT_EQ(get("DialogCanvas/Dialog/Line", "Text", "text"), kBriefing);
  EXPECT_FALSE(active("Canvas")) << "the controls wait for the briefing to close";
  EXPECT_FALSE(active(in("Greeting"))) << "the president has got into his car";
  EXPECT_EQ(arrowTarget("Hero/Arrow"), in("Turn0"));
  closeTheBriefing();
  EXPECT_TRUE(active("Canvas"));

  const std::string car = getIntoTheCar();
  ASSERT_FALSE(car.empty());
  EXPECT_TRUE(active(car + "/President")) << "the president rides in his car";
  EXPECT_TRUE(active("CarCamera/Arrow")) << "the driver's own arrow";
  EXPECT_EQ(arrowTarget("CarCamera/Arrow"), in("Turn0"));
  const std::string shown = get("Canvas/CarControls/Distance", "Text", "text");
  ASSERT_EQ(shown.rfind("Targets: ", 0), 0u) << shown;
  EXPECT_NEAR(std::stoi(shown.substr(9)), apart("CarCamera/Arrow", in("Turn0")), 1.0) << shown;
  const Flat stop = at(in("Turn0"));

  ASSERT_TRUE(drive(car, kToTheStop, 60, [&] { return held(car); })) << "the route's stop";
  const Flat held1 = at(car);
  EXPECT_LT(std::hypot(held1.x - stop.x, held1.z - stop.z), 9);
  EXPECT_FALSE(active(in("Turn0")));
  EXPECT_FALSE(active(in("Finish")));
  advance(1.4);
  EXPECT_FALSE(held(car)) << "the car is let go after the fade";
  ASSERT_TRUE(active(in("Finish")));
  EXPECT_EQ(arrowTarget("CarCamera/Arrow"), in("Finish"));
  EXPECT_EQ(arrowTarget(car + "/Hero/Arrow"), in("Finish")) << "his own, riding along";

  ASSERT_TRUE(drive(car, kToTheEstate, 40, [&] { return held(car); })) << "the finish";
  const Flat gate = at(in("Finish")), arrived = at(car);
  EXPECT_LT(std::hypot(arrived.x - gate.x, arrived.z - gate.z), 9) << "stopped at the gate";
  EXPECT_FALSE(active("Panels/Fail")) << "no barrier was touched";
  advance(1.1);
  EXPECT_FALSE(active("Panels/Complete")) << "not before 1.2 s";
  advance(0.2);
  EXPECT_TRUE(active("Panels/Complete")) << "the level is won";
  EXPECT_EQ(ok({{"cmd", "globals"}})["globals"]["isLevelComplete"], true);
  EXPECT_EQ(logLines("DP Complete"), 1) << "by the finish, not the end zone behind it";
  EXPECT_FALSE(active("Panels/Fail"));
}

// Without the president nothing on the way wins the level: not the hero flown onto the estate's
// lawn, nor the traffic car standing behind him at the start driven along the whole route.
TEST_F(PresidentsDriveTest, OnFootOnTheEstatesLawnWinsNothing) {
  play();
  closeTheBriefing();
  click("Canvas/PlayerControls/Fly");
  advance(1.1);
  const Flat zone = at(in("Finish/EndZone")), lawn{zone.x, zone.z - 13};  // before the house
  const float perFrame = get("Hero", "ThirdPersonController", "flySpeed").get<float>() / 60;
  for (const json& to : {json{3, 40, -196}, json{lawn.x, 40, lawn.z}, json{lawn.x, 0.5, lawn.z}}) {
    for (int frame = 0; frame < 60 * 60; ++frame) {
      const json p = object("Hero")["position"];
      float d2 = 0;
      for (int i = 0; i < 3; ++i) d2 += std::pow(to[i].get<float>() - p[i].get<float>(), 2.0f);
      const float d = std::sqrt(d2), k = d < perFrame ? 1 : perFrame / d;
      if (d < 0.01f) break;
      json next = json::array();
      for (int i = 0; i < 3; ++i)
        next.push_back(p[i].get<float>() + (to[i].get<float>() - p[i].get<float>()) * k);
      ok({{"cmd", "setpose"}, {"path", "Hero"}, {"position", next}});
      step();
    }
  }
  advance(4);
  const Flat hero = at("Hero");
  EXPECT_LT(std::hypot(hero.x - lawn.x, hero.z - lawn.z), 2) << "on the lawn";
  EXPECT_FALSE(active("Panels/Complete")) << "the lawn does not take the hero on foot";
  EXPECT_EQ(ok({{"cmd", "globals"}})["globals"]["isLevelComplete"], false);
}

TEST_F(PresidentsDriveTest, AnotherCarDrivenThroughTheStopAndTheGateWinsNothing) {
  play();
  closeTheBriefing();
  // The car that stopped behind the hero at the start offers itself at once.
  ASSERT_TRUE(active("Canvas/PlayerControls/EnterCar"));
  click("Canvas/PlayerControls/EnterCar");
  advance(2.2);
  const json taken = get("GameManager", "GamePlayManager", "activeCar");
  ASSERT_TRUE(taken.is_string());
  const std::string car = taken.get<std::string>();
  ASSERT_EQ(car.find("Traffic/PlayerCar"), std::string::npos) << "a traffic car, not his";
  EXPECT_EQ(object(car)["tag"], "Player") << "the hero drives it";
  // Up the lane and over the junction, then along the pavement past the traffic ahead (which
  // stops for the car the hero drives), back into the lane before the barriers and on along the
  // president's route.
  std::vector<Flat> route{{3, -180}, {3, -154}, {8, -146}, {8.5, -136}, {8.5, -80}, {3, -66}};
  route.insert(route.end(), kToTheStop.begin() + 2, kToTheStop.end());
  ASSERT_TRUE(drive(car, route, 60, [&] { return held(car); })) << object(car)["position"].dump();
  EXPECT_FALSE(held(car)) << "the stop does not hold a car without the president";
  EXPECT_TRUE(active(in("Turn0")));
  advance(1.4);
  EXPECT_FALSE(active(in("Finish"))) << "nor does it show the gate";
  drive(car, kToTheEstate, 40, [&] { return held(car); });
  advance(3.5);
  EXPECT_FALSE(active("Panels/Complete")) << "the level is not won without him";
  EXPECT_EQ(ok({{"cmd", "globals"}})["globals"]["isLevelComplete"], false);
}

TEST_F(PresidentsDriveTest, DrivingIntoABarrierBlinksItAndLosesTheLevel) {
  play();
  closeTheBriefing();
  const std::string car = getIntoTheCar();
  ASSERT_FALSE(car.empty());
  const std::string barrier = in("RoadWorks/Barrier0");
  const json own = get(barrier, "MeshRenderer", "materials");
  // Straight up the lane the barrier closes.
  ASSERT_TRUE(drive(car, {{3, -180}, {3, -30}}, 30, [&] { return held(car); }));
  const Flat stopped = at(car), hit = at(barrier);
  EXPECT_LT(std::hypot(stopped.x - hit.x, stopped.z - hit.z), 4) << "the car stops at it";
  const json warning = get(barrier, "MeshRenderer", "materials");
  EXPECT_NE(warning, own) << "it blinks at once";
  advance(0.5);
  EXPECT_EQ(get(barrier, "MeshRenderer", "materials"), own);
  advance(0.5);
  EXPECT_EQ(get(barrier, "MeshRenderer", "materials"), warning) << "every 0.5 s";
  advance(1.8);
  EXPECT_FALSE(active("Panels/Fail")) << "not before 3 s";
  advance(0.3);
  EXPECT_TRUE(active("Panels/Fail")) << "the level is lost";
  EXPECT_EQ(get("Panels/Fail/Card/Reason", "Text", "text"), "The car crashed into the road works.");
  EXPECT_FALSE(active("Panels/Complete"));
}

TEST_F(PresidentsDriveTest, TheTimeRunningOutOnTheDriveLosesTheLevel) {
  play(1 / 20.0f);  // five minutes of play in fewer frames
  closeTheBriefing();
  const std::string car = getIntoTheCar();
  ASSERT_FALSE(car.empty());
  // Up the lane past the junction, then over onto the pavement, out of the traffic's way.
  ASSERT_TRUE(drive(car, {{3, -180}, {3, -154}, {8, -146}, {8.5, -136}}, 20));
  // Reverse throttle brakes the car to a stand, short of the barriers.
  axis("Vertical", -1);
  Flat was = at(car);
  for (int i = 0; i < 200; ++i) {
    step();
    const Flat now = at(car);
    if (now.z - was.z < 0.01f) break;
    was = now;
  }
  axis("Vertical", 0);
  advance(0.5);
  EXPECT_LT(at(car).z, -60.0f);
  EXPECT_GT(at(car).x, 7.0f) << "parked clear of the lane";
  const float left = get(in("Timer"), "Timer", "timeLeft").get<float>();
  EXPECT_GT(left, 270.0f) << "the 300 s of the drive";
  advance(left - 1.2);
  EXPECT_FALSE(active("Panels/Fail")) << "more than a second is left";
  EXPECT_TRUE(active("Canvas/TimerPill")) << "the driver sees the time";
  EXPECT_EQ(get("Canvas/TimerPill/Time", "Text", "text"), "0:01");
  advance(0.3);
  EXPECT_TRUE(active("Panels/Fail"));
  EXPECT_FALSE(active("Panels/Complete"));
}

}  // namespace
