/*
 * Plays levels through the shared fixture and checks their countdown: the limit it starts from,
 * the text it shows, and the moment it fails the level. Tests that use a live Timer call play()
 * first, then either let frames run or write timeLeft directly and step once so the display
 * catches up. Failure is read from GameConstants::isLevelFail.
 */
#include <cmath>
#include <limits>

#include "gameplay/GamePlayFixture.h"
#include "gameplay/Timer.h"
#include "platform/ui/Text.h"

namespace {

class TimerTest : public GamePlayFixture {
 protected:
  Timer* timer(int level) {
    return engine.world()
        .findPath("Levels/Level" + std::to_string(level) + "/Timer")
        ->getComponent<Timer>();
  }
  std::string shownText(int level) {
    return engine.world()
        .findPath("Levels/Level" + std::to_string(level) + "/Timer/Display")
        ->getComponent<engine::Text>()
        ->text;
  }
};

TEST_F(TimerTest, Level1StartsAtOneThirtyAndFailsShowingZeroOne) {
  play(1);
  EXPECT_EQ(shownText(1), "1:30");
  // The 100 second cap ends the loop even if the level never fails.
  Timer* t = timer(1);
  while (!GameConstants::isLevelFail && engine->clock().time() < 100) engine.step(1);
  EXPECT_TRUE(GameConstants::isLevelFail);
  EXPECT_EQ(shownText(1), "0:01");
  // The level fails with about one second left, 90 - 89, which is why the text stops at 0:01. In
  // this case stop stays false.
  EXPECT_NEAR(engine->clock().time(), 89.0, 0.05);
  EXPECT_FALSE(t->stop);
  engine.step(1);
  EXPECT_TRUE(shown("Panels/Fail"));
}

TEST_F(TimerTest, LimitsByLevel) {
  const float expected[] = {90, 90, 90, 120, 120, 120, 180, 180, 300, 300, 300};
  for (int level = 1; level <= 11; ++level)
    EXPECT_EQ(Timer::limitForLevel(level), expected[level - 1]) << level;
  EXPECT_EQ(Timer::limitForLevel(0), 300);
}

// The seconds are rounded but held to 59: 59.6 would round to 60 and shows 0:59, while 89.5 leaves
// 29.5 and shows 1:30.
TEST_F(TimerTest, DisplayCapsSecondsBeforeRounding) {
  play(1);
  Timer* t = timer(1);
  const std::pair<float, const char*> cases[] = {{59.6f, "0:59"}, {119.2f, "1:59"}, {65.2f, "1:05"},
                                                 {60.4f, "1:00"}, {89.5f, "1:30"},  {0.3f, "0:00"}};
  engine->clock().setTimeScale(0);  // the update step subtracts nothing while paused
  for (auto& [left, text] : cases) {
    t->timeLeft = left;
    engine.step(1);
    EXPECT_EQ(shownText(1), text) << left;
  }
}

// Any float shows as a clock: no value converts out of range.
TEST(TimerDisplayTest, HoldsEveryValueToWhatAClockShows) {
  const struct {
    float minutes, seconds;
    const char* shown;
  } cases[] = {{1.6666666e28f, 0, "999999:00"},
               {-1.6666666e28f, 0, "-999999:00"},
               {std::numeric_limits<float>::infinity(), 0, "999999:00"},
               {std::nanf(""), std::nanf(""), "0:00"},
               {2, 5.4f, "2:05"}};
  for (const auto& c : cases) EXPECT_EQ(Timer::display(c.minutes, c.seconds), c.shown);
}

TEST_F(TimerTest, AStartBeyondAnHourIsHeldToAnHour) {
  play(1);
  Timer* t = timer(1);
  t->startTimer(1e18f);  // as the driver's "call" of startTimer does
  EXPECT_EQ(shownText(1), "59:59");
  t->startTimer(-5);
  // A negative start fails the level only once a frame has run.
  engine.step(1);
  EXPECT_EQ(shownText(1), "0:00");
  EXPECT_TRUE(GameConstants::isLevelFail);
}

TEST_F(TimerTest, PauseHoldsTheCount) {
  play(4);
  Timer* t = timer(4);
  engine.advance(10);
  const float left = t->timeLeft;
  engine->clock().setTimeScale(0);
  engine.advance(30);
  EXPECT_EQ(t->timeLeft, left);
  engine->clock().setTimeScale(1);
  engine.advance(1);
  EXPECT_NEAR(t->timeLeft, left - 1, 0.02);
}

TEST_F(TimerTest, TakingTimeOffNearTheEndFailsAtOnce) {
  play(1);
  Timer* t = timer(1);
  // 2.5 is still above the last second, so this frame must not fail. Taking 3 off then leaves the
  // count below zero.
  t->timeLeft = 2.5f;
  engine.step(1);
  EXPECT_FALSE(GameConstants::isLevelFail);
  t->timeLeft -= 3;
  engine.step(1);
  EXPECT_TRUE(GameConstants::isLevelFail);
  EXPECT_TRUE(t->stop);
  EXPECT_EQ(shownText(1), "0:00");
}

TEST_F(TimerTest, StartTimerCountsTheCurrentFrameTwice) {
  play(1);
  Timer* t = timer(1);
  // Two frames are already gone when play() returns: 90 - 2/60 is about 89.967.
  EXPECT_NEAR(t->timeLeft, 90 - 2.0f / 60, 1e-3);
}

}  // namespace
