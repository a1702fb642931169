#pragma once
// A menu scene of the game (content/scenes) in a headless test engine, with the
// game's process-wide records cleared first; buttons are pressed the way a
// player presses them (a click on a shown, interactable button).

#include <gtest/gtest.h>

#include <string>

#include "ads/QorvAdHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "state/GameConstants.h"
#include "support/TestEngine.h"

class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::reset();
    QorvAdHandler::clearRequests();
  }
  void TearDown() override { GameConstants::reset(); }

  template <class T>
  T& component(const std::string& path) {
    T* c = engine.at(path).getComponent<T>();
    if (!c) ADD_FAILURE() << path << " has no such component";
    return *c;
  }
  bool shown(const std::string& path) { return engine.at(path).activeInHierarchy(); }
  // Fails when the button could not be pressed (hidden or not interactable).
  void click(const std::string& path) {
    EXPECT_TRUE(component<engine::Button>(path).click()) << path << " cannot be clicked";
  }
  std::string scene() { return engine->scenes().activeScene(); }
  // Log lines written from now on can be read with `loggedSince`.
  size_t logMark() const { return engine::log().lines().size(); }
  bool loggedSince(size_t mark, const std::string& line) const {
    const auto& lines = engine::log().lines();
    for (size_t i = mark; i < lines.size(); ++i)
      if (lines[i] == line) return true;
    return false;
  }

  testing_support::TestEngine engine;
};
