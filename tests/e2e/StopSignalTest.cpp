// A game stopped by SIGTERM or SIGINT quits the way closing it does: the quit event and the
// session's end are stored, changed settings are saved, and the exit code names the signal.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/Settings.h"
#include "support/GameProcess.h"
#include "support/TestEngine.h"

namespace {

using nlohmann::json;
using testing_support::TempDir;

std::vector<std::string> gameArgs(const TempDir& data, std::vector<std::string> extra) {
  std::vector<std::string> args{SKYGUARD_BINARY, "--headless", "--data-dir", data.path().string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// The names of the stored analytics events ("kind:name"), read by a fresh game.
std::vector<std::string> storedEvents(const TempDir& data) {
  GameProcess game(gameArgs(data, {"--automation", "--offline"}));
  const json reply = game.request({{"cmd", "events"}});
  std::vector<std::string> names;
  for (const char* list : {"sent", "queued"})
    for (const json& e : reply.value(list, json::array()))
      names.push_back(e.value("kind", "") + ":" + e.value("name", ""));
  game.request({{"cmd", "quit"}});
  game.wait();
  return names;
}

// How many of `names` begin with `prefix`.
int count(const std::vector<std::string>& names, const std::string& prefix) {
  return static_cast<int>(std::count_if(
      names.begin(), names.end(), [&](const std::string& n) { return n.rfind(prefix, 0) == 0; }));
}

struct SignalCase {
  int signal;
  bool automation;
};

class StopSignalTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(StopSignalTest, GoesThroughTheQuittingPath) {
  TempDir data;
  {  // a first run answers the consent form, so that analytics runs from the start
    GameProcess game(gameArgs(data, {"--automation"}));
    game.request({{"cmd", "advance"}, {"seconds", 1}});
    game.request({{"cmd", "ads"}, {"press", "consent"}});
    game.request({{"cmd", "advance"}, {"seconds", 1}});
    game.request({{"cmd", "quit"}});
    ASSERT_EQ(game.wait(), 0);
  }
  const SignalCase c = GetParam();
  GameProcess game(gameArgs(
      data, c.automation ? std::vector<std::string>{"--automation"} : std::vector<std::string>{}));
  if (c.automation) {
    // On to the main menu, which stores the progress key without saving it.
    ASSERT_EQ(game.request({{"cmd", "advance"}, {"seconds", 12}}).value("scene", ""), "MainMenu");
  } else {
    // Paced in real time: analytics has started its session well within this.
    std::this_thread::sleep_for(std::chrono::seconds(2));
  }
  game.signal(c.signal);
  EXPECT_EQ(game.wait(), 128 + c.signal);
  const auto events = storedEvents(data);
  // The first run's quit, then the one the signal asked for.
  EXPECT_EQ(count(events, "design:GameExitted:"), 2) << ::testing::PrintToString(events);
  EXPECT_EQ(count(events, "session:end"), 2) << ::testing::PrintToString(events);
  if (c.automation) {
    EXPECT_EQ(count(events, "design:GameExitted:MainMenu"), 1);
    EXPECT_EQ(engine::Settings(data.path()).getInt("unlockedLevels", 0), 1)
        << "the main menu's unsaved progress key was saved on the way out";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StopSignalTest,
                         ::testing::Values(SignalCase{SIGTERM, true}, SignalCase{SIGINT, true},
                                           SignalCase{SIGTERM, false}, SignalCase{SIGINT, false}),
                         [](const auto& info) {
                           return std::string(info.param.signal == SIGTERM ? "Term" : "Int") +
                                  (info.param.automation ? "Driven" : "Headless");
                         });

}  // namespace
