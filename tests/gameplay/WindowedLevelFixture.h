#pragma once
// Level 1 of the real "GamePlay" scene in a real window (under Xvfb in the suite), past its
// briefing, for the tests that press keys and send window events through the window's own SDL
// event pump. Skipped when no display can be opened.

#include <gtest/gtest.h>

#include "gameplay/LevelStart.h"
#include "gameplay/Timer.h"
#include "platform/render/Renderer.h"
#include "support/RealEvents.h"

class WindowedLevelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* renderer = engine->subsystem<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    if (!renderer->window()) GTEST_SKIP() << "no display: " << renderer->windowError();
    testing_support::keepOtherWindowsFocusOut();
    startLevelPastBriefing(engine, 1);
    timer = engine.world().findPath("Levels/Level1/Timer")->getComponent<Timer>();
    ASSERT_NE(timer, nullptr);
  }
  void TearDown() override { GameConstants::reset(); }

  bool paused() { return engine.at("Panels/Pause").activeInHierarchy(); }

  testing_support::TestEngine engine{testing_support::TestEngineOptions{.windowed = true}};
  Timer* timer = nullptr;
};
