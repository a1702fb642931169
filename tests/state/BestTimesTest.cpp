// A level's best time: only a quicker win replaces it, and a stored value no level can take
// is dropped to "never won" without costing the other keys.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Settings.h"
#include "state/BestTimes.h"
#include "support/TestEngine.h"

using testing_support::TempDir;

TEST(BestTimesTest, OnlyAQuickerWinReplacesTheStoredBest) {
  engine::Settings s;
  EXPECT_FALSE(BestTimes::finished(s, 4));
  struct Win {
    int seconds;
    bool stored;
    int best;
  };
  for (Win w : {Win{80, true, 80}, Win{95, false, 80}, Win{80, false, 80}, Win{62, true, 62},
                Win{0, false, 62}}) {
    EXPECT_EQ(BestTimes::record(s, 4, w.seconds), w.stored) << w.seconds;
    EXPECT_EQ(BestTimes::of(s, 4), w.best) << w.seconds;
  }
  EXPECT_TRUE(BestTimes::finished(s, 4));
  EXPECT_FALSE(BestTimes::finished(s, 5)) << "each level keeps its own";
}

TEST(BestTimesTest, AStoredTimeOutOfRangeMeansNeverWonAndTheRestIsKept) {
  TempDir dir;
  std::ofstream(dir.path() / "settings.json")
      << R"({"bestTime1": 41, "bestTime2": -3, "bestTime3": 99999, "unlockedLevels": 4})";
  const engine::Settings s(dir.path());
  EXPECT_EQ(BestTimes::of(s, 1), 41);
  EXPECT_FALSE(BestTimes::finished(s, 2));
  EXPECT_FALSE(BestTimes::finished(s, 3));
  EXPECT_EQ(s.getInt("unlockedLevels", 0), 4);
}
