// The two rescue missions played through the real binary. Level 10: the gas
// tanks on the office roof blow up, the building burns and the briefing opens
// by itself; the hero takes off with the flight button, flies up to the
// president trapped on the roof, carries him to the hospital and wins. Level
// 5: the same flight from the ambulance's accident with the injured civilian.
// The hero is moved along its route by setting its place no faster than it
// flies; every pick-up and finish is the game's own trigger. Level 10 is lost
// when the hero comes down in the river (its time running out is in
// GamePlayLevelsTest with every level's).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "support/DriverTest.h"

using nlohmann::json;

namespace {

struct Point {
  float x, y, z;
};

constexpr float kCruise = 50;  // above every roof between the missions' places
constexpr const char* kTen = "Levels/Level10/";

class RescuePlayTest : public testing_support::DriverTest {
 protected:
  void SetUp() override { start(); }

  Point at(const std::string& path) {
    const json p = object(path)["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
  }
  json globals() { return ok({{"cmd", "globals"}})["globals"]; }
  bool heroHeld() { return get("Hero", "Rigidbody", "isKinematic").get<bool>(); }

  // Loads level `n` for a returning player.
  void loadLevel(int n) {
    ok({{"cmd", "setsetting"}, {"key", "tutorial"}, {"value", 1}});
    ok({{"cmd", "setglobal"}, {"field", "activeLevel"}, {"value", n}});
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
  }
  // Runs the game until the briefing offers its close button (at most `seconds`).
  bool briefingOpens(double seconds) {
    for (int i = 0; i < seconds * 10 && !active("DialogCanvas/Dialog/Close"); ++i) step(6);
    return active("DialogCanvas/Dialog/Close");
  }
  bool startLevel(int n) {
    loadLevel(n);
    return briefingOpens(10);
  }
  void closeBriefing() {
    if (active("DialogCanvas/Dialog/Close")) click("DialogCanvas/Dialog/Close");
    step();
  }
  void takeOff() {
    click("Canvas/PlayerControls/Fly");
    step();
    ASSERT_TRUE(ok({{"cmd", "call"},
                    {"path", "Hero"},
                    {"component", "ThirdPersonController"},
                    {"op", "isFlying"},
                    {"args", json::array()}})["value"]
                    .get<bool>());
    speed = get("Hero", "ThirdPersonController", "flySpeed").get<float>() / 60;
  }
  // Flies the hero straight to `to`, one frame's flight at a time, until it is there or
  // `arrived` says so (asked every frame); returns whether `arrived` came true.
  bool flyTo(Point to, const std::function<bool()>& arrived = {}) {
    Point p = at("Hero");
    for (;;) {
      const float dx = to.x - p.x, dy = to.y - p.y, dz = to.z - p.z;
      const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
      if (d < 1e-3f) return arrived && arrived();
      const float f = std::min(1.0f, speed / d);
      p = {p.x + dx * f, p.y + dy * f, p.z + dz * f};
      ok({{"cmd", "setpose"}, {"path", "Hero"}, {"position", {p.x, p.y, p.z}}});
      step();
      if (arrived && arrived()) return true;
    }
  }
  // Up to cruising height, across, and down onto `place` until `arrived`.
  bool flyOnto(const std::string& place, const std::function<bool()>& arrived) {
    const Point from = at("Hero"), to = at(place);
    flyTo({from.x, kCruise, from.z});
    flyTo({to.x, kCruise, to.z});
    return flyTo(to, arrived);
  }
  // The carried one is set down at the hospital: the hero stops there, and 1.2 s later the
  // level is won.
  void dropAtHospital(const std::string& dropOff) {
    ASSERT_TRUE(active(dropOff)) << "the hospital's drop-off is shown";
    EXPECT_EQ(get("Hero/Arrow", "MyLookAt", "target"), dropOff) << "and the arrow points at it";
    ASSERT_TRUE(flyOnto(dropOff, [&] { return heroHeld(); })) << "the finish holds the hero";
    EXPECT_FALSE(active("Panels/Complete"));
    advance(1.3);
    EXPECT_TRUE(active("Panels/Complete")) << "the level is won";
    EXPECT_FALSE(active("Panels/Fail"));
    EXPECT_TRUE(globals()["isLevelComplete"].get<bool>());
  }

  float speed = 0;  // the hero's flight, metres a frame
};

TEST_F(RescuePlayTest, Level10ThePresidentFlownFromTheBurningRoofToTheHospital) {
  loadLevel(10);
  const std::string rescue = std::string(kTen) + "Rescue";
  EXPECT_FALSE(active(std::string(kTen) + "Fire")) << "the building stands unburnt at first";
  EXPECT_FALSE(active(rescue));
  EXPECT_TRUE(active(std::string(kTen) + "Blast/Cam/Lens"));

  // The spark reaches the tanks: they explode, the roof and windows burn, the president shows.
  for (int i = 0; i < 30 && !active(std::string(kTen) + "Fire"); ++i) step(6);
  EXPECT_TRUE(active(std::string(kTen) + "Blast/Explosion"));
  EXPECT_TRUE(active(std::string(kTen) + "Fire/Window1"));
  EXPECT_TRUE(active(rescue + "/President"));
  EXPECT_EQ(get("Hero/Arrow", "MyLookAt", "target"), rescue);
  EXPECT_FALSE(active("DialogCanvas/Dialog"));

  // Faded back from the view over the roof to the hero, with level 10's briefing.
  ASSERT_TRUE(briefingOpens(10));
  EXPECT_FALSE(active(std::string(kTen) + "Blast/Cam/Lens"));
  EXPECT_EQ(get("DialogCanvas/Dialog/Line", "Text", "text"),
            "Fire has Erupted on the Building Where Mr. President was having a Meeting, Rescue "
            "Him and Drop Him to The Hospital");
  EXPECT_FALSE(active("Canvas")) << "the interface waits for the briefing to close";
  closeBriefing();
  EXPECT_TRUE(active("Canvas"));

  takeOff();
  ASSERT_TRUE(flyOnto(rescue, [&] { return globals()["isCarryingPatient"].get<bool>(); }))
      << "the president is picked up on the roof";
  step(2);
  EXPECT_TRUE(active("Hero/Patient")) << "the hero carries him";
  EXPECT_FALSE(active(rescue)) << "and he is gone from the roof";
  closeBriefing();
  dropAtHospital(std::string(kTen) + "DropOff");
}

TEST_F(RescuePlayTest, Level5TheCivilianFlownFromTheAccidentToTheHospital) {
  ASSERT_TRUE(startLevel(5));
  closeBriefing();
  takeOff();
  ASSERT_TRUE(
      flyOnto("Levels/Level5/PickUp", [&] { return globals()["isCarryingPatient"].get<bool>(); }));
  step(2);
  EXPECT_TRUE(active("Hero/Patient"));
  closeBriefing();
  dropAtHospital("Levels/Level5/DropOff");
}

TEST_F(RescuePlayTest, Level10IsLostWhenTheHeroComesDownInTheRiver) {
  ASSERT_TRUE(startLevel(10));
  closeBriefing();
  takeOff();
  const Point hero = at("Hero"), water = at("City/River/Water");
  flyTo({hero.x, 10, hero.z});
  flyTo({hero.x, 10, water.z});
  flyTo({hero.x, water.y, water.z}, [&] { return active("Panels/Fail"); });
  EXPECT_TRUE(active("Panels/Fail")) << "the river drowns the hero";
  EXPECT_FALSE(active("Panels/Complete"));
}

}  // namespace
