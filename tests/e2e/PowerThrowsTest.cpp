// The black-hole power's throws through the real binary, as a player makes
// them: the view tilted down with a drag, the hero flown (no faster than he
// flies) to where the view centre rests on what he wants, the power key pressed
// to seize it and again to throw it. Throws that follow each other closely each
// get their own recovery: the level-1 robot thrown and the car by the mall
// thrown 0.3 s later, the robot recovers and takes its damage 2 s after its
// throw and the car blows up 4 s after its own. And a crate from beside the
// robot, carried over it and let go, hurts it as it falls; two cars thrown
// within 4 s of each other both blow up, each 4 s after its own throw.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/MissionPlay.h"

using nlohmann::json;

namespace {

// How far short of its target the hero hovers to seize it.
constexpr float kAimDistance = 9;

class PowerThrowsTest : public MissionPlay {
 protected:
  // Hovers where the tilted view's centre meets `target` `above` metres over its base.
  void aimAt(const Point& target, float above) {
    const float yaw = viewYaw() * kDegrees, pitch = viewPitch() * kDegrees;
    // The view looks at a point 2 m above the hero's feet.
    flyTo({target.x - std::sin(yaw) * kAimDistance,
           target.y + above - 2 + kAimDistance * std::tan(pitch),
           target.z - std::cos(yaw) * kAimDistance});
  }
  std::string held() {
    const json item = get("Hero", "PlayerPowers", "DraggingItem");
    return item.is_string() ? item.get<std::string>() : std::string();
  }
  bool enabled(const std::string& path, const std::string& type) {
    const json components = object(path)["components"];
    for (const json& c : components)
      if (c["type"] == type) return c["enabled"].get<bool>();
    ADD_FAILURE() << path << " has no " << type;
    return false;
  }
  // Airborne over level 1 with the view tilted down, ready to aim.
  void overLevel1() {
    startLevel(1);
    lookDown(100);
    ASSERT_GT(viewPitch(), 10) << "the view tilts down";
    takeOff();
  }
};

TEST_F(PowerThrowsTest, TwoThrowsAFractionOfASecondApartBothRecover) {
  ASSERT_NO_FATAL_FAILURE(overLevel1());
  const std::string robot = "Levels/Level1/Enemies/Robot", car = "Levels/Level1/MallCar";
  const int health = get(robot, "EnemyAI", "currentHealth").get<int>();
  aimAt(where(robot), 1);
  press("Fire2");
  ASSERT_EQ(held(), "MainCamera/Robot");
  aimAt(where(car), 0.8f);  // the robot carried along, beside the view

  // 0.3 s from the robot's throw to the car's: thrown, the car seized, and thrown.
  press("Fire2");
  EXPECT_EQ(held(), "");
  step(14);
  press("Fire2");
  ASSERT_EQ(held(), "MainCamera/MallCar") << "the car is the next at the view centre";
  ok({{"cmd", "input"}, {"button", "Fire2"}, {"down", true}});
  step();
  ok({{"cmd", "input"}, {"button", "Fire2"}, {"down", false}});
  EXPECT_EQ(held(), "") << "thrown 0.3 s after the robot";
  const std::string robotNow = enemyPath("Robot", "EnemyAI");
  ASSERT_FALSE(robotNow.empty());

  advance(1.6);
  EXPECT_FALSE(enabled(robotNow, "EnemyAI")) << "not before 2 s";
  advance(0.2);
  EXPECT_TRUE(enabled(robotNow, "EnemyAI")) << "the robot recovers 2 s after its own throw";
  EXPECT_TRUE(enabled(robotNow, "NavMeshAgent"));
  EXPECT_TRUE(enabled(robotNow, "Animator"));
  EXPECT_LE(get(robotNow, "EnemyAI", "currentHealth").get<int>(), health - 34)
      << "and takes its throw's damage";
  EXPECT_TRUE(get(robotNow, "EnemyAI", "isDead").get<bool>()) << "which the robot does not outlive";
  EXPECT_EQ(kills(), 1);

  EXPECT_TRUE(ok({{"cmd", "objects"}, {"name", "Explosion(Clone)"}})["objects"].empty());
  advance(2.4);
  EXPECT_FALSE(ok({{"cmd", "objects"}, {"name", "Explosion(Clone)"}})["objects"].empty())
      << "the car blows up 4 s after its own throw";
  advance(2.5);
  EXPECT_TRUE(ok({{"cmd", "objects"}, {"name", "MallCar"}})["objects"].empty()) << "and is removed";
  EXPECT_TRUE(active("Panels/Complete")) << "the robot's death won the level";
}

// A crate from beside the robot, seized, carried over it and let go: it falls on the robot and
// hurts it as a thrown car does (the robot does not outlive it).
TEST_F(PowerThrowsTest, APropDroppedOnAnEnemyHurtsIt) {
  ASSERT_NO_FATAL_FAILURE(overLevel1());
  const std::string robot = "Levels/Level1/Enemies/Robot";
  const std::string crate = "Levels/Level1/LooseProps/Crate0";
  ASSERT_EQ(object(crate)["tag"], "Moveable");
  const int health = get(robot, "EnemyAI", "currentHealth").get<int>();
  aimAt(where(crate), 0.45f);
  press("Fire2");
  ASSERT_EQ(held(), "MainCamera/Crate0") << "the crate is seized";
  advance(1.5);  // drawn up to the black hole
  // Over the robot: the hero moves so that what he carries comes above it.
  const Point hero = where("Hero"), carried = where("MainCamera/Crate0"), r = where(robot);
  flyTo({r.x - (carried.x - hero.x), hero.y, r.z - (carried.z - hero.z)});
  const Point over = where("MainCamera/Crate0");
  EXPECT_LT(std::hypot(over.x - r.x, over.z - r.z), 0.3f);
  EXPECT_GT(over.y, r.y + 2.5f) << "above its head";
  EXPECT_FALSE(get(robot, "EnemyAI", "playerDetected").get<bool>()) << "unseen";
  press("Fire2");
  EXPECT_EQ(held(), "") << "let go";
  for (int frames = 0; frames < 90 && kills() == 0; ++frames) step();
  EXPECT_LE(get(robot, "EnemyAI", "currentHealth").get<int>(), health - 34) << "the crate hurts it";
  EXPECT_EQ(kills(), 1);
  advance(1.6);
  EXPECT_TRUE(active("Panels/Complete")) << "the level is won";
}

// Two cars thrown 1.5 s apart at level 9's start (the president's, parked, and the traffic car
// stopped behind the hero): each blows up 4 s after its own throw.
TEST_F(PowerThrowsTest, TwoCarsThrownWithinFourSecondsBothBlowUp) {
  startLevel(9);
  lookDown(100);
  takeOff();
  const std::string first = "Traffic/PlayerCar/LargeCar";
  const std::string second = "Levels/Level9/Traffic/Block0_m240Car0";
  aimAt(where(first), 0.8f);
  press("Fire2");
  ASSERT_EQ(held(), "MainCamera/LargeCar");
  press("Fire2");
  ASSERT_EQ(held(), "");
  const double thrown = ok({{"cmd", "step"}, {"frames", 0}})["time"].get<double>();
  aimAt(where(second), 0.8f);
  press("Fire2");
  ASSERT_EQ(held(), "MainCamera/Block0_m240Car0") << "the car stopped behind the start";
  press("Fire2");
  ASSERT_EQ(held(), "");
  const double gap = ok({{"cmd", "step"}, {"frames", 0}})["time"].get<double>() - thrown;
  ASSERT_LT(gap, 3.5) << "within the first car's 4 s";
  ASSERT_GT(gap, 0.5);
  const auto gone = [&](const char* name) {
    return ok({{"cmd", "objects"}, {"name", name}})["objects"].empty();
  };
  advance(4 + 2.3 - gap);  // 4 s to the blast, removed 2.1 s after it
  EXPECT_TRUE(gone("LargeCar")) << "the first blows up 4 s after its own throw";
  EXPECT_FALSE(gone("Block0_m240Car0")) << "the second waits for its own 4 s";
  advance(gap);
  EXPECT_TRUE(gone("Block0_m240Car0"));
}

}  // namespace
