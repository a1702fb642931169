#pragma once
// The gameplay test scene (tests/content/scenes/GamePlayTest.json) loaded for a
// chosen level, with the game's process-wide records cleared first.

#include <gtest/gtest.h>

#include "ads/AdCalls.h"
#include "ads/Analytics.h"
#include "ads/QorvAdHandler.h"
#include "gameplay/GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "state/GameConstants.h"
#include "support/TestEngine.h"

class GamePlayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::reset();
    Analytics::clearCalls();
    QorvAdHandler::clearRequests();
    AdCalls::resetProcessState();
  }
  void TearDown() override {
    GameConstants::reset();
    AdCalls::resetProcessState();
  }

  // Loads the scene for `level` and runs its first frame.
  void play(int level) {
    GameConstants::activeLevel = level;
    engine.load("GamePlayTest");
    gpm = engine.world().findPath("GameManager")->getComponent<GamePlayManager>();
    ASSERT_NE(gpm, nullptr);
  }
  bool shown(const std::string& path) {
    engine::SceneObject* o = engine.world().findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeSelf();
  }
  // The design and ad events sent, in order (progression events left out).
  std::vector<std::string> analytics() const {
    std::vector<std::string> out;
    for (auto& c : Analytics::calls())
      if (c.kind != "progression") out.push_back(c.text);
    return out;
  }
  bool analyticsHas(const std::string& text) const {
    for (auto& c : Analytics::calls())
      if (c.text == text) return true;
    return false;
  }

  testing_support::TestEngine engine;
  GamePlayManager* gpm = nullptr;
};
