#pragma once
// A fixture for tests of the real binary: the game runs headless under the
// automation driver with its own empty data folder, is started by start() and
// is asked to quit after each test, which it must do cleanly. The helpers are
// the requests most of these tests make; a failed request fails the test.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/TestEngine.h"

namespace testing_support {

class DriverTest : public ::testing::Test {
 protected:
  // Starts the game; `options` come after "--headless --automation".
  void start(const std::vector<std::string>& options = {}) {
    std::vector<std::string> args{SKYGUARD_BINARY, "--headless", "--automation"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"--data-dir", data.path().string()});
    game = std::make_unique<GameProcess>(args);
  }
  void TearDown() override {
    if (!game) return;
    game->request({{"cmd", "quit"}});
    EXPECT_EQ(game->wait(), 0);
  }

  nlohmann::json ok(const nlohmann::json& req) {
    nlohmann::json r = game->request(req);
    EXPECT_EQ(r.value("ok", false), true) << req.dump() << " -> " << r.dump();
    return r;
  }
  nlohmann::json object(const std::string& path) { return ok({{"cmd", "object"}, {"path", path}}); }
  bool active(const std::string& path) { return object(path).value("activeInHierarchy", false); }
  nlohmann::json get(const std::string& path, const char* component, const char* field) {
    return ok(
        {{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
  }
  void click(const std::string& path) { ok({{"cmd", "click"}, {"path", path}}); }
  void step(int frames = 1) { ok({{"cmd", "step"}, {"frames", frames}}); }
  // How many lines of the game's log (of those it keeps) contain `text`.
  int logLines(const std::string& text) {
    int n = 0;
    const nlohmann::json log = ok({{"cmd", "log"}});
    for (const nlohmann::json& line : log["lines"])
      n += line.get<std::string>().find(text) != std::string::npos;
    return n;
  }
  // Runs the game for `seconds` of game time; returns the scene it is then in.
  std::string advance(double seconds) {
    return ok({{"cmd", "advance"}, {"seconds", seconds}}).value("scene", "");
  }

  TempDir data;
  std::unique_ptr<GameProcess> game;
};

}  // namespace testing_support
