#pragma once
// A level of the real "GamePlay" scene started as a returning player meets it
// (the controls tutorial done), played through its opening until the briefing
// shows, and the briefing closed: where play begins.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "state/GameConstants.h"
#include "support/TestEngine.h"

inline void startLevelPastBriefing(testing_support::TestEngine& engine, int level) {
  GameConstants::reset();
  engine->settings().setInt(GameConstants::tutorial, 1);
  GameConstants::activeLevel = level;
  engine.load("GamePlay");
  engine::SceneObject* close = engine.world().findPath("DialogCanvas/Dialog/Close");
  ASSERT_NE(close, nullptr);
  for (int i = 0; i < 60 * 10 && !close->activeInHierarchy(); ++i) engine.step(1);
  ASSERT_TRUE(close->activeInHierarchy()) << "level " << level << ": the briefing opens";
  close->getComponent<engine::Button>()->click();
  engine.step(1);
}
