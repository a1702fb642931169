/*
 * Starts levels and checks what the level manager places at once and what its delayed calls change
 * later. Levels are started through play(), except for the test-mode scene, which is loaded by
 * name. Timed steps are checked by advancing to just before and just after the moment they are
 * due. Some tests call resumeGame directly through lm(), to see its effect on a level without
 * waiting out the opening.
 */
#include "gameplay/GamePlayFixture.h"
#include "gameplay/LevelManager.h"

namespace {

class LevelManagerTest : public GamePlayFixture {
 protected:
  void SetUp() override {
    GamePlayFixture::SetUp();
    // Marks the tutorial as done before any level is played; it comes after the base SetUp, which
    // provides the engine.
    engine->settings().setInt("tutorial", 1);
  }
  engine::Vec3 pos(const std::string& path) {
    return engine.world().findPath(path)->transform().position();
  }
  LevelManager& lm() { return *engine.at("GameManager").getComponent<LevelManager>(); }
};

TEST_F(LevelManagerTest, Level1StartsAtOnceOnItsMarker) {
  play(1);
  EXPECT_TRUE(shown("Levels/Level1"));
  EXPECT_FALSE(shown("Levels/Level2"));
  EXPECT_TRUE(shown("Dialog"));
  EXPECT_EQ(pos("Hero"), pos("Starts/Start1"));
  EXPECT_NEAR(engine.world().findPath("Hero")->transform().eulerAngles().y, 10, 1e-3);
  EXPECT_EQ(engine->scheduler().pendingCalls(), 0u) << "no fade, no delayed calls";
}

TEST_F(LevelManagerTest, CutSceneLevelsHandBackAfterTheirFade) {
  play(4);
  EXPECT_FALSE(shown("MainCamera"));
  EXPECT_FALSE(shown("Canvas"));
  EXPECT_FALSE(shown("Dialog"));
  auto* fader = engine.world().findPath("ScreenFader")->getComponent<engine::Animator>();
  // The advances add up to 4.95 s, 5.05 s and 6.5 s: no fade yet, fade begun, then the camera and
  // dialog handed back.
  engine.advance(4.95);
  EXPECT_FALSE(fader->getBool("start"));
  engine.advance(0.1);
  EXPECT_TRUE(fader->getBool("start")) << "fade at 5 s";
  engine.advance(1.45);
  EXPECT_TRUE(shown("MainCamera"));
  EXPECT_FALSE(shown("CutScenes/CutCam4"));
  EXPECT_TRUE(shown("Dialog"));
  EXPECT_FALSE(shown("Canvas")) << "the briefing holds the interface back";
  EXPECT_EQ(pos("MainCamera"), pos("Starts/Start4"));
}

TEST_F(LevelManagerTest, MainCameraMovesOnlyForSomeLevels) {
  for (int level : {2, 3, 4, 5, 6, 7, 8}) {
    play(level);
    engine::SceneObject* cam = engine.world().findPath("MainCamera");
    // A position unlike the level's start marker, so any move made by resumeGame shows up in the
    // exact comparison below.
    cam->transform().setPosition({-7, 3, -7});
    lm().resumeGame();
    const bool moved = pos("MainCamera") != engine::Vec3(-7, 3, -7);
    EXPECT_EQ(moved, level != 3 && level != 5) << "level " << level;
    EXPECT_TRUE(shown("MainCamera"));
  }
}

TEST_F(LevelManagerTest, Level5PlaysTheAccidentSoundsOnTime) {
  play(5);
  auto playing = [&](int i) {
    return engine.world()
        .findPath("Sounds/Accident" + std::to_string(i))
        ->getComponent<engine::AudioSource>()
        ->isPlaying();
  };
  EXPECT_TRUE(playing(1));
  // Checks at 1.45 s and 1.55 s bracket the second sound; the third must be playing by 3.55 s.
  engine.advance(1.45);
  EXPECT_FALSE(playing(2));
  engine.advance(0.1);
  EXPECT_TRUE(playing(2));
  engine.advance(2.0);
  EXPECT_TRUE(playing(3));
  EXPECT_FALSE(shown("MainCamera")) << "no delayed call ends the accident";
}

TEST_F(LevelManagerTest, LevelsNineAndTenOnlyPlace) {
  play(9);
  EXPECT_TRUE(shown("Levels/Level9"));
  EXPECT_EQ(pos("Hero"), pos("Starts/Start9"));
  EXPECT_EQ(engine->scheduler().pendingCalls(), 0u);
  lm().resumeGame();
  EXPECT_TRUE(shown("CutScenes/CutCam9")) << "resumeGame does nothing for 9";
}

TEST_F(LevelManagerTest, UnknownLevelShowsNothingAndLeavesTheHero) {
  play(11);
  for (int i = 1; i <= 10; ++i) EXPECT_FALSE(shown("Levels/Level" + std::to_string(i)));
  EXPECT_EQ(pos("Hero"), engine::Vec3(0));
}

TEST_F(LevelManagerTest, TestModeOverridesTheChosenLevel) {
  // A choice the test scene must overwrite: loading it leaves level 9 and character 3 whatever was
  // set before.
  GameConstants::activeLevel = 2;
  engine.load("LevelTestMode");
  EXPECT_EQ(GameConstants::activeLevel, 9);
  EXPECT_EQ(GameConstants::activeCharacter, 3);
  EXPECT_TRUE(shown("Levels/L9"));
  EXPECT_TRUE(shown("MainCamera"));
  EXPECT_EQ(pos("Hero"), pos("Starts/S9"));
}

}  // namespace
