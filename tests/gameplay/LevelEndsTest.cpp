// Where a level's clock is and what comes after the last mission.

#include "gameplay/GamePlayFixture.h"
#include "gameplay/Timer.h"

namespace {

TEST_F(GamePlayFixture, TheControllerHoldsTheRunningLevelsTimer) {
  for (int level : {1, 4, 10}) {
    play(level);
    const std::string path = "Levels/Level" + std::to_string(level) + "/Timer";
    // The scene is started afresh for each level, so the controller has to pick up the timer under
    // that level's own object and not keep the one from the level before.
    EXPECT_EQ(gpm->time.get(), engine.world().findPath(path)->getComponent<Timer>()) << level;
    EXPECT_TRUE(gpm->time->object().activeInHierarchy()) << level;
  }
}

TEST_F(GamePlayFixture, AfterTheLastMissionThePanelLeadsToTheLevelSelection) {
  play(10);
  gpm->LevelComplete();
  EXPECT_TRUE(shown("Panels/Complete"));
  EXPECT_FALSE(shown("Panels/Complete/Next")) << "no mission 11 to go on to";
  gpm->restartGameWithAd();
  // The same call as in the next test, but with a different target: from level 10 it requests the
  // level selection, from level 9 it requests GamePlay again for level 10.
  EXPECT_EQ(engine->scenes().lastRequest(), "LevelSelection");
  gpm->gotoLevelSelection();
  EXPECT_EQ(engine->scenes().lastRequest(), "LevelSelection");
}

TEST_F(GamePlayFixture, BeforeTheLastMissionNextStartsTheNextOne) {
  play(9);
  gpm->LevelComplete();
  EXPECT_TRUE(shown("Panels/Complete/Next")) << "level 10 follows level 9";
  gpm->restartGameWithAd();
  EXPECT_EQ(engine->scenes().lastRequest(), "GamePlay");
}

}  // namespace
