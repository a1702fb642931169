// The per-frame cost figures behind the driver's "perfstats".

#include <gtest/gtest.h>

#include "platform/core/AutomationCommands.h"
#include "platform/render/PerfStats.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Checks the cost figures at two levels: first the arithmetic of summarize on small hand-made
// lists, then the perfstats command run on a headless engine with a loaded scene. The command is
// looked up by name in the automationCommands table and called with JSON arguments, so the second
// test covers frame stepping, the shape of the reply and the refusal of bad arguments through one
// entry point.
TEST(PerfSummaryTest, OrderStatistics) {
  struct Case {
    std::vector<double> values;
    double min, median, p95, max;
  };
  const Case cases[] = {
      {{}, 0, 0, 0, 0},
      {{7}, 7, 7, 7, 7},
      {{3, 1, 2}, 1, 2, 3, 3},
      {{4, 1, 3, 2}, 1, 2.5, 4, 4},
  };
  for (const Case& c : cases) {
    const PerfSummary s = summarize(c.values);
    EXPECT_EQ(s.min, c.min);
    EXPECT_EQ(s.median, c.median);
    EXPECT_EQ(s.p95, c.p95);
    EXPECT_EQ(s.max, c.max);
  }
  // Filled from 100 down to 1, so the right answer needs sorting: the 95th value as pushed would
  // be 6.
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);
  EXPECT_EQ(summarize(hundred).p95, 95) << "the 95th of 100 sorted values";
}

TEST(PerfStatsCommandTest, RunsTheFramesAndReportsEverySubsystem) {
  testing_support::TestEngine e;
  e.load("RenderPixels");
  const auto& commands = automationCommands();
  ASSERT_TRUE(commands.count("perfstats"));
  const auto& perfstats = commands.at("perfstats");
  // Frames may already have run by now, so the test counts the difference.
  const long long before = e->clock().frameCount();
  const nlohmann::json r = perfstats(*e, {{"cmd", "perfstats"}, {"frames", 5}});
  EXPECT_EQ(e->clock().frameCount(), before + 5);
  EXPECT_EQ(r["frames"], 5);
  for (const char* key : {"wallMs", "cpuMs", "renderMs", "drawCalls", "triangles", "componentsUs"})
    for (const char* stat : {"min", "median", "p95", "max"})
      EXPECT_TRUE(r[key].contains(stat)) << key;
  EXPECT_GT(r["wallMs"]["max"].get<double>(), 0);
  EXPECT_LE(r["wallMs"]["min"].get<double>(), r["wallMs"]["median"].get<double>());
  EXPECT_EQ(r["drawCalls"]["max"], 0) << "headless draws nothing";
  EXPECT_EQ(r["subsystemsUs"].size(), e->subsystems().size());
  EXPECT_TRUE(r["subsystemsUs"].contains("Renderer"));

  // Zero, a number given as text and an excessive count must each throw; "3" is not converted.
  for (const nlohmann::json& bad : {nlohmann::json{{"frames", 0}}, nlohmann::json{{"frames", "3"}},
                                    nlohmann::json{{"frames", 1'000'000}}})
    EXPECT_THROW(perfstats(*e, bad), AutomationError) << bad.dump();
}

}  // namespace
