// Two games side by side, started with the same seed and given the same
// requests, play a scripted minute of level 1 (walking, sprinting, flying,
// punching: physics, navigation and animation all running) and end in the
// same state after every stretch of it.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "e2e/LevelOneMinute.h"
#include "support/GameProcess.h"
#include "support/TestEngine.h"

using nlohmann::json;
using testing_support::TempDir;
using namespace level_one;

namespace {

class Games {
 public:
  explicit Games(const std::vector<std::string>& seeds) {
    for (const std::string& seed : seeds) {
      data_.push_back(std::make_unique<TempDir>());
      games_.push_back(std::make_unique<GameProcess>(
          std::vector<std::string>{SKYGUARD_BINARY, "--headless", "--automation", "--seed", seed,
                                   "--data-dir", data_.back()->path().string()}));
    }
  }
  // Sends `req` to every game before reading any reply, so they run at the same time.
  std::vector<json> all(const json& req) {
    for (auto& g : games_) EXPECT_TRUE(g->send(req.dump() + "\n"));
    std::vector<json> replies;
    for (auto& g : games_) {
      replies.push_back(g->readReply());
      EXPECT_EQ(replies.back().value("ok", false), true) << req.dump() << " -> " << replies.back();
    }
    return replies;
  }
  std::vector<std::string> hashes() {
    std::vector<std::string> out;
    for (const json& r : all({{"cmd", "statehash"}})) out.push_back(r.value("hash", ""));
    return out;
  }
  void quit() {
    all({{"cmd", "quit"}});
    for (auto& g : games_) EXPECT_EQ(g->wait(), 0);
  }

 private:
  std::vector<std::unique_ptr<TempDir>> data_;
  std::vector<std::unique_ptr<GameProcess>> games_;
};

TEST(DeterminismPlayTest, SameSeedAndInputsGiveTheSameStateOverAMinuteOfLevelOne) {
  Games games({"7", "7"});
  for (const json& req : levelOneStart()) games.all(req);
  const std::vector<std::string> start = games.hashes();
  ASSERT_EQ(start[0], start[1]);

  double played = 0;
  for (const json& req : levelOneMinute()) {
    games.all(req);
    if (req["cmd"] != "advance") continue;
    played += req["seconds"].get<double>();
    const std::vector<std::string> h = games.hashes();
    ASSERT_EQ(h[0], h[1]) << "the two runs part after " << played << " s of play";
  }
  EXPECT_NEAR(played, 60, 1e-6);
  EXPECT_NE(games.hashes()[0], start[0]) << "the minute of play moved the world";
  games.quit();
}

}  // namespace
