// The real binary over a damaged analytics queue: it is moved aside at start-up and the
// driver's events go on being stored; bad event ids and a report on no data folder are refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/DriverTest.h"
#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class AnalyticsStoreProcessTest : public testing_support::DriverTest {};

TEST_F(AnalyticsStoreProcessTest, ADamagedQueueIsRebuiltAndTheDriversEventsAreStored) {
  // The damaged file has to be in place before start(), since the queue is opened as the game
  // comes up.
  fs::create_directories(data.path() / "analytics");
  std::ofstream(data.path() / "analytics" / "queue.db") << "garbage\n";
  start({"--offline"});
  ok({{"cmd", "advance"}, {"seconds", 1}});
  EXPECT_GT(ok({{"cmd", "events"}, {"add", "X"}})["seq"].get<int>(), 0);
  EXPECT_EQ(logLines("analytics/queue.db could not be read"), 1);
  int aside = 0;
  // rfind with position 0 tests for a prefix, and each match adds 1 to the count.
  for (const auto& f : fs::directory_iterator(data.path() / "analytics"))
    aside += f.path().filename().string().rfind("queue.db.damaged-", 0) == 0;
  EXPECT_EQ(aside, 1);

  // The explicit length 3 keeps the NUL and the "b"; built from the literal alone the string would
  // end at "a". request() is used instead of ok() because a refusal is expected.
  const json nul = game->request({{"cmd", "events"}, {"add", std::string("a\0b", 3)}});
  EXPECT_EQ(nul["ok"], false);
  EXPECT_EQ(nul["error"], "\"add\": an event id cannot hold a NUL character");
  // A megabyte, 1048576 characters, against a limit of 256 bytes.
  const json longId = game->request({{"cmd", "events"}, {"add", std::string(1 << 20, 'x')}});
  EXPECT_EQ(longId["ok"], false);
  EXPECT_NE(longId["error"].get<std::string>().find("at most 256 bytes"), std::string::npos);
  // Without "add" the command lists the queue; X still being last shows that neither refused id
  // got in behind it.
  const json queued = ok({{"cmd", "events"}})["queued"];
  ASSERT_FALSE(queued.empty());
  EXPECT_EQ(queued.back()["name"], "X") << "nothing of the refused ids was stored";
}

TEST(AnalyticsReportProcessTest, ANonexistentDataFolderIsSaidSoWithAFailure) {
  testing_support::TempDir data;
  // The folder "none" is never created inside the fresh temporary one, so the path is sure not to
  // exist.
  GameProcess report(
      {SKYGUARD_BINARY, "--analytics-report", "--data-dir", (data.path() / "none").string()});
  EXPECT_EQ(report.requestRaw("").is_discarded(), true) << "no report on standard output";
  EXPECT_EQ(report.wait(), 1);
}

}  // namespace
