// A game started with --record keeps the driver's input log; fed to a fresh game with the
// same options, the log replays the run: every state hash asked for on the way (physics,
// navigation and animation running) comes out the same.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/LevelOneMinute.h"
#include "support/GameProcess.h"
#include "support/TestEngine.h"

using nlohmann::json;
using testing_support::TempDir;
using namespace level_one;

namespace {

std::vector<std::string> gameArgs(const TempDir& data) {
  return {SKYGUARD_BINARY, "--headless",        "--automation", "--seed", "11",
          "--data-dir",    data.path().string()};
}

TEST(ReplayTest, ARecordedMinuteOfLevelOneReplaysToTheSameStateHashes) {
  TempDir recordData, replayData, logs;
  const auto log = logs.path() / "requests.jsonl";

  std::vector<std::string> recorded;
  {
    std::vector<std::string> args = gameArgs(recordData);
    args.insert(args.end(), {"--record", log.string()});
    GameProcess game(args);
    std::vector<json> requests = levelOneStart();
    for (const json& req : levelOneMinute()) {
      requests.push_back(req);
      if (req["cmd"] == "advance") requests.push_back({{"cmd", "statehash"}});
    }
    for (const json& req : requests) {
      const json r = game.request(req);
      ASSERT_EQ(r.value("ok", false), true) << req.dump() << " -> " << r.dump();
      if (req["cmd"] == "statehash") recorded.push_back(r.value("hash", ""));
    }
    game.request({{"cmd", "quit"}});
    ASSERT_EQ(game.wait(), 0);
  }
  ASSERT_GT(recorded.size(), 30u);
  EXPECT_NE(recorded.front(), recorded.back()) << "the minute of play moved the world";

  std::vector<std::string> replayed;
  GameProcess replay(gameArgs(replayData));
  std::ifstream lines(log);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    const json r = replay.requestRaw(line);
    if (json::parse(line)["cmd"] == "statehash") replayed.push_back(r.value("hash", ""));
  }
  EXPECT_EQ(count, static_cast<int>(levelOneStart().size() + levelOneMinute().size() +
                                    recorded.size() + 1))
      << "every request, and only requests, in the log";
  EXPECT_EQ(replay.wait(), 0) << "the recorded quit ends the replay";
  EXPECT_EQ(replayed, recorded);
}

}  // namespace
