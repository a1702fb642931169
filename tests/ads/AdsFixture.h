#pragma once
// The start scene "Loading" (loading screen, ad manager, privacy panel) on a
// headless engine with the simulated networks, the game's process-wide
// records cleared first.

#include <gtest/gtest.h>

#include <functional>

#include "ads/AdCalls.h"
#include "ads/Analytics.h"
#include "ads/QorvAdHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdService.h"
#include "platform/sdk/AnalyticsService.h"
#include "state/GameConstants.h"
#include "support/TestEngine.h"

class AdsFixture : public ::testing::Test {
 protected:
  explicit AdsFixture(testing_support::TestEngineOptions options = {}) : engine(options) {}
  void SetUp() override {
    GameConstants::reset();
    AdCalls::resetProcessState();
    Analytics::clearCalls();
    QorvAdHandler::clearRequests();
    mark = engine::log().lines().size();
  }
  void TearDown() override {
    GameConstants::reset();
    AdCalls::resetProcessState();
  }

  engine::sdk::AdService& net() { return *engine->subsystem<engine::sdk::AdService>(); }
  engine::sdk::AnalyticsService& analytics() {
    return *engine->subsystem<engine::sdk::AnalyticsService>();
  }
  AdCalls& ads() { return *AdCalls::instance; }
  double now() { return engine->clock().unscaledTime(); }

  // How often `text` is in the log since the test began.
  int logged(const std::string& text) {
    int n = 0;
    for (int i = engine::log().find(text, mark); i >= 0; i = engine::log().find(text, i + 1)) ++n;
    return n;
  }
  // Steps frames until `done` holds; fails the test after `seconds`.
  void stepUntil(const std::function<bool()>& done, double seconds = 30) {
    const double end = now() + seconds;
    while (!done() && now() < end) engine.step(1);
    ASSERT_TRUE(done()) << "not reached within " << seconds << " s";
  }
  // Starts "Loading", answers the consent form and returns the moment the
  // first network reported its initialisation.
  double startOnline() {
    engine.load("Loading");
    stepUntil([&] { return !net().consent().formShowing().empty(); });
    EXPECT_EQ(net().press("consent"), "");
    stepUntil([&] { return AdCalls::_isInitialized == true; });
    return now();
  }

  testing_support::TestEngine engine;
  size_t mark = 0;
};
