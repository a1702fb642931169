// The real binary from the outside: the whole start-up (loading screen,
// consent form, app-open ad, main menu) online and offline, and analytics
// events that survive a SIGKILL in the middle of writing them.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "support/GameProcess.h"
#include "support/TestEngine.h"

namespace {

using nlohmann::json;
using testing_support::TempDir;

class StartUpProcessTest : public ::testing::Test {
 protected:
  void start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {SKYGUARD_BINARY, "--headless", "--automation", "--data-dir",
                                     data.path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    game = std::make_unique<GameProcess>(args);
    ASSERT_EQ(game->request({{"cmd", "hello"}})["scene"], "Loading");
  }
  json req(json r) {
    json reply = game->request(r);
    EXPECT_EQ(reply["ok"], true) << r.dump() << " -> " << reply.dump();
    return reply;
  }
  double advanceTo(double unscaled) {
    const json r = req({{"cmd", "step"}});
    const double now = r["unscaledTime"].get<double>();
    if (unscaled > now)
      return req({{"cmd", "advance"}, {"seconds", unscaled - now}})["unscaledTime"];
    return now;
  }
  bool onTheMainMenu() { return req({{"cmd", "step"}})["scene"] == "MainMenu"; }
  bool logHas(const std::string& text) {
    const json log = req({{"cmd", "log"}});
    for (auto& line : log["lines"])
      if (line.get<std::string>().find(text) != std::string::npos) return true;
    return false;
  }

  TempDir data;
  std::unique_ptr<GameProcess> game;
};

TEST_F(StartUpProcessTest, OnlineLoadingConsentAppOpenAdThenTheMainMenu) {
  start();
  req({{"cmd", "advance"}, {"seconds", 1}});
  json ads = req({{"cmd", "ads"}});
  EXPECT_EQ(ads["consent"]["form"], "consent");
  EXPECT_EQ(ads["first"]["initialized"], false) << "waits for the player's answer";
  req({{"cmd", "ads"}, {"press", "consent"}});
  double t = 0;
  for (int i = 0; i < 50 && !t; ++i) {
    const double now = req({{"cmd", "advance"}, {"seconds", 0.05}})["unscaledTime"];
    if (req({{"cmd", "ads"}})["first"]["initialized"] == true) t = now;
  }
  ASSERT_GT(t, 0) << "the first network initialised";
  advanceTo(t + 7.8);
  EXPECT_EQ(req({{"cmd", "ads"}})["showing"], nullptr);
  advanceTo(t + 8.2);
  ads = req({{"cmd", "ads"}});
  EXPECT_EQ(ads["showing"]["format"], "appOpen");
  EXPECT_EQ(ads["first"]["banners"].size(), 2u) << "banner and medium rectangle requested at +7 s";
  EXPECT_FALSE(onTheMainMenu());
  advanceTo(t + 10.2);
  EXPECT_TRUE(onTheMainMenu());
  req({{"cmd", "ads"}, {"press", "close"}});
  EXPECT_EQ(req({{"cmd", "settings"}})["settings"]["privacy"], 1);

  // A second run remembers the consent: no form, straight to the networks.
  req({{"cmd", "quit"}});
  EXPECT_EQ(game->wait(), 0);
  start();
  req({{"cmd", "advance"}, {"seconds", 1}});
  ads = req({{"cmd", "ads"}});
  EXPECT_EQ(ads["consent"]["form"], nullptr);
  EXPECT_EQ(ads["first"]["initialized"], true);
}

TEST_F(StartUpProcessTest, OfflineGoesOnWithoutAdsThenInitialisesWhenTheNetworkReturns) {
  start({"--offline"});
  advanceTo(9.8);
  EXPECT_FALSE(onTheMainMenu());
  advanceTo(10.2);
  EXPECT_TRUE(onTheMainMenu());
  json ads = req({{"cmd", "ads"}});
  EXPECT_EQ(ads["showing"], nullptr);
  EXPECT_EQ(ads["first"]["initialized"], false);
  EXPECT_EQ(ads["consent"]["form"], nullptr) << "no consent gathering offline";
  EXPECT_FALSE(logHas("Ad request: ShowOpenAd"));
  req({{"cmd", "setnetwork"}, {"reachable", true}});
  req({{"cmd", "advance"}, {"seconds", 6}});
  ads = req({{"cmd", "ads"}});
  // A first run: the retry (every 5 s of real time) gathers the consent before any ad.
  EXPECT_EQ(ads["consent"]["form"], "consent");
  EXPECT_EQ(ads["first"]["initialized"], false) << "waits for the player's answer";
  req({{"cmd", "ads"}, {"press", "decline"}});
  req({{"cmd", "advance"}, {"seconds", 9}});
  ads = req({{"cmd", "ads"}});
  EXPECT_EQ(ads["first"]["initialized"], true);
  EXPECT_EQ(ads["second"]["initialized"], true);
  EXPECT_EQ(ads["second"]["metaData"]["gdpr"]["consent"], false) << "the answer, passed on";
  int requests = 0;
  for (const char* format : {"interstitial", "rewarded", "appOpen"})
    for (auto& ad : ads["first"][format]["ads"]) {
      EXPECT_EQ(ad["personalized"], false) << format;
      ++requests;
    }
  for (auto& banner : ads["first"]["banners"]) {
    EXPECT_EQ(banner["personalized"], false);
    ++requests;
  }
  for (auto& [placement, personalized] : ads["second"]["personalized"].items()) {
    EXPECT_EQ(personalized, false) << placement;
    ++requests;
  }
  EXPECT_GE(requests, 7) << "every format of both networks was asked for";
}

TEST_F(StartUpProcessTest, AdConfigFromTheCommandLineAndTheDriver) {
  start({"--adconfig", R"({"formats": {"rewarded": {"fill": 0}}, "videoSeconds": 2})"});
  json cfg = req({{"cmd", "adconfig"}});
  EXPECT_EQ(cfg["config"]["formats"]["rewarded"]["fill"], 0);
  EXPECT_EQ(cfg["config"]["videoSeconds"], 2);
  cfg = req({{"cmd", "adconfig"}, {"latency", 1.5}});
  EXPECT_EQ(cfg["config"]["formats"]["banner"]["latency"], 1.5);
  const json bad = game->request({{"cmd", "adconfig"}, {"fill", "lots"}});
  EXPECT_EQ(bad["ok"], false);
  EXPECT_NE(bad["error"].get<std::string>().find("\"fill\""), std::string::npos);
  EXPECT_EQ(req({{"cmd", "adconfig"}})["config"]["formats"]["banner"]["latency"], 1.5)
      << "a refused request changes nothing";
}

std::string soakName(int round, int i) {
  return "Soak:R" + std::to_string(round) + ":E" + std::to_string(i);
}

// Streams `count` design events (with frame steps between them, so the service
// sends while it writes) from a writer thread, kills the game once `killAfter`
// have been acknowledged and returns the names acknowledged.
std::set<std::string> writeAndKill(GameProcess& game, int round, int count, int killAfter) {
  std::string lines;
  for (int i = 0; i < count; ++i) {
    lines += json{{"cmd", "events"}, {"add", soakName(round, i)}}.dump() + "\n";
    if (i % 10 == 9) lines += json{{"cmd", "step"}, {"frames", 31}}.dump() + "\n";
  }
  std::thread writer([&] { game.send(lines); });  // stops when the game is gone
  std::set<std::string> acknowledged;
  while (static_cast<int>(acknowledged.size()) < killAfter) {
    const json r = game.readReply();
    if (r.is_discarded()) break;
    if (r.contains("seq")) {
      EXPECT_EQ(r["ok"], true);
      acknowledged.insert(soakName(round, static_cast<int>(acknowledged.size())));
    }
  }
  game.kill();
  writer.join();
  return acknowledged;
}

// How many of the round's events were stored: fewer than sent shows the kill cut the loop.
int stored(const json& events, int round) {
  std::set<std::string> names;
  const std::string prefix = "Soak:R" + std::to_string(round) + ":";
  for (const char* where : {"sent", "queued"})
    for (auto& e : events[where])
      if (e["name"].get<std::string>().rfind(prefix, 0) == 0) names.insert(e["name"]);
  return static_cast<int>(names.size());
}

// Every acknowledged event exactly once over sent and queued; nothing doubled.
// An event may be both at the collector and still queued (killed between the
// two commits): it is one event, by its uid, and the collector keeps it once.
void expectEachOnce(const json& events, const std::set<std::string>& acknowledged, bool allSent) {
  std::map<std::string, std::set<std::string>> uids;
  for (const char* where : {"sent", "queued"})
    for (auto& e : events[where])
      uids[e["name"].get<std::string>()].insert(e["uid"].get<std::string>());
  std::map<std::string, int> seen;
  for (auto& [name, ids] : uids) seen[name] = static_cast<int>(ids.size());
  std::map<std::string, int> sent;
  for (auto& e : events["sent"]) ++sent[e["name"].get<std::string>()];
  for (auto& [name, n] : sent)
    if (name.rfind("Soak:", 0) == 0) {
      EXPECT_EQ(n, 1) << name << " received twice";
    }
  for (auto& name : acknowledged) EXPECT_EQ(seen[name], 1) << name;
  for (auto& [name, n] : seen)
    if (name.rfind("Soak:", 0) == 0) {
      EXPECT_EQ(n, 1) << name << " doubled";
    }
  if (allSent) {
    for (auto& e : events["queued"])
      EXPECT_NE(e["name"].get<std::string>().rfind("Soak:", 0), 0u) << "still queued";
  }
}

TEST_F(StartUpProcessTest, AnalyticsEventsSurviveAKillWhileBeingWrittenAndSent) {
  std::set<std::string> all;
  const int killPoints[] = {57, 213, 388};
  const int count = 20000;
  for (int round = 0; round < 3; ++round) {
    start();
    auto acked = writeAndKill(*game, round, count, killPoints[round]);
    EXPECT_EQ(acked.size(), static_cast<size_t>(killPoints[round]));
    all.insert(acked.begin(), acked.end());
    start();
    const json events = req({{"cmd", "events"}});
    expectEachOnce(events, all, false);
    EXPECT_LT(stored(events, round), count) << "killed in the middle of the loop";
    game->kill();
  }
  start();
  req({{"cmd", "step"}});
  expectEachOnce(req({{"cmd", "events"}, {"send", true}}), all, true);
}

TEST_F(StartUpProcessTest, AnalyticsEventsKilledOfflineAreSentOnceWhenReachable) {
  start({"--offline"});
  const auto acked = writeAndKill(*game, 9, 20000, 150);
  start({"--offline"});
  json ev = req({{"cmd", "events"}});
  EXPECT_LT(stored(ev, 9), 20000) << "killed in the middle of the loop";
  EXPECT_TRUE(ev["sent"].empty()) << "nothing leaves while unreachable";
  expectEachOnce(ev, acked, false);
  req({{"cmd", "setnetwork"}, {"reachable", true}});
  req({{"cmd", "advance"}, {"seconds", 0.1}});
  EXPECT_FALSE(req({{"cmd", "events"}})["sent"].empty()) << "sending starts on its own";
  expectEachOnce(req({{"cmd", "events"}, {"send", true}}), acked, true);

  // The report reads the same folder.
  game->kill();
  GameProcess report({SKYGUARD_BINARY, "--analytics-report", "--data-dir", data.path().string(),
                      "--html", (data.path() / "report.html").string()});
  EXPECT_EQ(report.wait(), 0);
  std::string page;
  std::getline(std::ifstream(data.path() / "report.html"), page, '\0');
  EXPECT_NE(page.find("<svg"), std::string::npos);
  EXPECT_NE(page.find("Sessions: 2"), std::string::npos) << "the two runs";
}

}  // namespace

namespace {

// In a window the test ads are interface a player presses: the interstitial's
// close button is shown and closes it.
TEST(WindowedTestAdsTest, ThePlayerClosesAnInterstitialWithItsButton) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run-tests provides a virtual one)";
  TempDir data;
  GameProcess game({SKYGUARD_BINARY, "--automation", "--data-dir", data.path().string(),
                    "--adconfig",  // no app-open ad to take the screen at +8 s on a slow machine
                    R"({"consentRequired": false, "initLatency": 0, "latency": 0,
                        "formats": {"appOpen": {"fill": 0}}})"},
                   windowedGameEnv());
  auto ok = [&](const json& r) {
    json reply = game.request(r);
    EXPECT_EQ(reply["ok"], true) << r.dump() << " -> " << reply.dump();
    return reply;
  };
  auto ads = [&] { return ok({{"cmd", "ads"}}); };
  for (int i = 0; i < 200 && ads()["first"]["initialized"] != true; ++i)
    ok({{"cmd", "step"}, {"frames", 2}});
  ASSERT_EQ(ads()["first"]["initialized"], true);
  ok({{"cmd", "call"},
      {"path", "AdCalls"},
      {"component", "AdCalls"},
      {"op", "RequestInterstitial1"}});
  auto ready = [&] {
    const json state = ads();
    for (auto& ad : state["first"]["interstitial"]["ads"])
      if (ad["state"] == "ready") return true;
    return false;
  };
  for (int i = 0; i < 200 && !ready(); ++i) ok({{"cmd", "step"}, {"frames", 2}});
  ASSERT_TRUE(ready());
  ok({{"cmd", "call"}, {"path", "AdCalls"}, {"component", "AdCalls"}, {"op", "showInterstitial"}});
  ok({{"cmd", "step"}, {"frames", 3}});
  ASSERT_EQ(ads()["showing"]["format"], "interstitial");
  EXPECT_EQ(ok({{"cmd", "object"}, {"path", "TestAds/FullScreen/Ad/Close"}})["activeInHierarchy"],
            true);
  // Several windows share the test display, so the press goes through the
  // button itself here; TestAdViewTest presses it with the pointer.
  ok({{"cmd", "click"}, {"path", "TestAds/FullScreen/Ad/Close"}});
  ok({{"cmd", "step"}, {"frames", 2}});
  EXPECT_EQ(ads()["showing"], nullptr);
  game.request({{"cmd", "quit"}});
  EXPECT_EQ(game.wait(), 0);
}

}  // namespace
