/*
 * Checks the engine's delayed calls, coroutine routines, fixed steps and scaled clock by moving
 * game time by hand. A Ticker component queues work through invoke or startRoutine and logs what
 * ran and when. A test then moves time with advance (seconds) or step (frames) and compares the
 * log. Each test gets its own engine, so queued work and the time scale do not carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Counts delayed calls and records the game time at which they ran.
class Ticker : public Component {
 public:
  // Filled together with times by record, so the same index in both belongs to the same call.
  std::vector<std::string> calls;
  std::vector<double> times;
  void a() { record("a"); }
  void b() { record("b"); }
  // Queues itself again by name on each run, so it never ends by itself; the number of runs
  // depends on how far the test advances time.
  void chain() {
    record("chain");
    invoke("chain", 1.0f);
  }
  void record(const std::string& what) {
    calls.push_back(what);
    times.push_back(engine().clock().time());
  }

  // The tag is taken by value because a coroutine keeps its parameters in its own frame. A
  // reference to the temporary string made by the caller would dangle after the first wait.
  Routine waitScaled(double s, std::string tag) {
    co_await waitSeconds(s);
    record(tag);
  }
  Routine waitReal(double s) {
    co_await waitRealSeconds(s);
    record("real");
  }
  Routine frames() {
    record("f0");
    co_await nextFrame();
    record("f1");
    co_await nextFrame();
    record("f2");
  }
  // invoke finds a method by the name given here. An unlisted name is logged and runs nothing, as
  // the "nope" test shows.
  static void reflect(TypeBuilder<Ticker>& t) {
    t.op("a", &Ticker::a).op("b", &Ticker::b).op("chain", &Ticker::chain);
  }
};

class TimeTest : public ::testing::Test {
 protected:
  // Must stay above ticker: members are built in declaration order, and ticker's initialiser
  // already uses the engine's world.
  TestEngine engine{{.withSubsystems = false}};
  Ticker& ticker = *engine.world().create("ticker").addComponent<Ticker>();
};

TEST_F(TimeTest, DelayedCallRunsOnceWhenDue) {
  ticker.invoke("a", 0.5f);
  // 0.45 s is short of the 0.5 s delay; the next 0.1 s takes the total to 0.55 s and past it.
  engine.advance(0.45);
  EXPECT_TRUE(ticker.calls.empty());
  engine.advance(0.1);
  ASSERT_EQ(ticker.calls, std::vector<std::string>{"a"});
  EXPECT_GE(ticker.times[0], 0.5 - 1e-6);
  engine.advance(2);
  EXPECT_EQ(ticker.calls.size(), 1u);
}

TEST_F(TimeTest, TimeScaleZeroFreezesDelayedCallsAndScaledClock) {
  ticker.invoke("a", 0.5f);
  // Half of the delay passes before the freeze. That progress has to be kept, since the 0.3 s
  // after the thaw is enough only when added to it: 0.25 + 0.3 = 0.55.
  engine.advance(0.25);
  engine->clock().setTimeScale(0);
  const double frozen = engine->clock().time();
  engine.advance(5);
  EXPECT_TRUE(ticker.calls.empty());
  EXPECT_EQ(engine->clock().time(), frozen);
  EXPECT_GT(engine->clock().unscaledTime(), 5.0);
  engine->clock().setTimeScale(1);
  engine.advance(0.3);
  EXPECT_EQ(ticker.calls, std::vector<std::string>{"a"});
}

TEST_F(TimeTest, CallsDueTogetherRunInTheOrderMade) {
  // The call made last is due first, at 0.1 s, so due time orders the calls; the two due at 0.2 s
  // then run in the order made, b before a.
  ticker.invoke("b", 0.2f);
  ticker.invoke("a", 0.2f);
  ticker.invoke("a", 0.1f);
  engine.advance(0.5);
  EXPECT_EQ(ticker.calls, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(TimeTest, ChainedCallsKeepTheirSpacing) {
  ticker.invoke("chain", 1.0f);
  // Runs fall due at 1, 2 and 3 s; the fourth, at 4 s, lies beyond the 3.5 s.
  engine.advance(3.5);
  ASSERT_EQ(ticker.calls.size(), 3u);
  // A call can run only on a frame, so the gap may be off by one frame of 1/60 s.
  EXPECT_NEAR(ticker.times[1] - ticker.times[0], 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(TimeTest, DelayedCallsRunOnDisabledComponentsAndVanishWithDestroyedOnes) {
  ticker.invoke("a", 0.1f);
  ticker.setEnabled(false);
  engine.advance(0.2);
  EXPECT_EQ(ticker.calls.size(), 1u);

  Ticker& doomed = *engine.world().create("doomed").addComponent<Ticker>();
  doomed.invoke("a", 0.5f);
  engine.world().destroy(doomed.object());
  engine.advance(1);  // would crash or run on freed memory if the call were kept
  EXPECT_EQ(engine->scheduler().pendingCalls(), 0u);
}

TEST_F(TimeTest, UnknownOperationIsReportedOnceAndNothingRuns) {
  // The log may already hold lines from earlier tests, so only those added from here on are
  // counted.
  const size_t before = log().lines().size();
  ticker.invoke("nope", 0.1f);
  ticker.invoke("nope", 0.1f);
  engine.advance(0.5);
  int reports = 0;
  for (size_t i = before; i < log().lines().size(); ++i)
    if (log().lines()[i].find("\"nope\"") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
  EXPECT_NE(log().lines().back().find("ticker (Ticker)"), std::string::npos);
  EXPECT_TRUE(ticker.calls.empty());
}

TEST_F(TimeTest, RoutinesWaitInScaledOrRealTime) {
  ticker.startRoutine(ticker.waitScaled(1.0, "scaled"));
  ticker.startRoutine(ticker.waitReal(1.0));
  // Both routines have already reached their waits, so the change of scale must affect a wait in
  // progress. The real one ends within 1.5 s, while the scaled one still needs its whole second
  // after the thaw.
  engine->clock().setTimeScale(0);
  engine.advance(1.5);
  EXPECT_EQ(ticker.calls, std::vector<std::string>{"real"});
  engine->clock().setTimeScale(1);
  engine.advance(1.1);
  EXPECT_EQ(ticker.calls, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(TimeTest, RoutineRunsToFirstWaitAtOnceThenOncePerFrame) {
  ticker.startRoutine(ticker.frames());
  EXPECT_EQ(ticker.calls, std::vector<std::string>{"f0"});
  engine.step(1);
  EXPECT_EQ(ticker.calls.size(), 2u);
  // One frame is enough to reach f2; the spare frames show that a finished routine does not run
  // again and is dropped from the count.
  engine.step(5);
  EXPECT_EQ(ticker.calls, (std::vector<std::string>{"f0", "f1", "f2"}));
  EXPECT_EQ(engine->scheduler().runningRoutines(), 0u);
}

TEST_F(TimeTest, RoutineEndsWithItsComponent) {
  Ticker& doomed = *engine.world().create("doomed").addComponent<Ticker>();
  // Destroyed while suspended halfway, the routine must be dropped: resuming it would call record
  // on a component that is gone.
  doomed.startRoutine(doomed.waitScaled(0.5, "late"));
  engine.world().destroy(doomed.object());
  engine.advance(1);
  EXPECT_EQ(engine->scheduler().runningRoutines(), 0u);
}

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
  struct Counter : Component {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
  };
  auto* c = engine.world().create("c").addComponent<Counter>();
  engine.advance(1.0);
  // 50 steps in one second means a fixed step of 0.02 s. At half scale the last second holds only
  // 0.5 s of game time, so 25 steps are added and the count ends at 75.
  EXPECT_EQ(c->steps, 50);
  engine->clock().setTimeScale(0);
  engine.advance(1.0);
  EXPECT_EQ(c->steps, 50);
  engine->clock().setTimeScale(0.5f);
  engine.advance(1.0);
  EXPECT_EQ(c->steps, 75);
}

}  // namespace
