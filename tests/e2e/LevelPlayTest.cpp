// Levels 1 and 2 played through the real binary with a player's input only:
// the on-screen stick and buttons pressed with fingers, and the briefing's
// close button. Level 1: walk up to the car by the mall until the power button
// is offered, seize the car, carry it over the robot and let it fall on it.
// Level 2: walk up to the gangster and punch it down; the completion panel shows
// the time left, the kill and the best time, which a restart keeps and the level
// selection marks. The test reads positions as a player watches the screen; it
// sets nothing that decides the outcome.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/MissionPlay.h"

using nlohmann::json;

namespace {

class LevelPlayTest : public MissionPlay {};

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

  // The panel shows the time left as the clock showed it at the win (a tenth of a second ago;
  // it runs on behind the panel), the kill, and the time taken as the level's first best time.
  const Results shown = results();
  const float left = timeLeft(2);
  EXPECT_GE(shown.secondsLeft, static_cast<int>(left) - 1);
  EXPECT_LE(shown.secondsLeft, static_cast<int>(left) + 1);
  EXPECT_EQ(shown.kills, 1);
  EXPECT_TRUE(shown.newBest);
  EXPECT_NEAR(shown.bestSeconds, 90 - left, 1.5) << "of the level's 90 s";
  EXPECT_EQ(storedSetting("bestTime2"), shown.bestSeconds);

  // Kept across a restart: the level selection marks level 2 won, and only it.
  game->request({{"cmd", "quit"}});
  ASSERT_EQ(game->wait(), 0);
  start();
  EXPECT_EQ(storedSetting("bestTime2"), shown.bestSeconds);
  ok({{"cmd", "load"}, {"scene", "LevelSelection"}});
  step();
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(active("Canvas/Levels/Level" + std::to_string(n) + "/Finished"), n == 2) << n;
}

}  // namespace
