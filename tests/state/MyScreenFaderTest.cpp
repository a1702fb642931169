/*
 * Drives the screen fader in a test scene and reads its progress from two animator flags. A fade
 * sets the covering state at once, and a delayed end swaps the flags about 2.5 s of game time
 * later. The tests move the clock to either side of that moment, overlap two fades, pause time,
 * and try a fader that lacks its parts.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/MyScreenFader.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class MyScreenFaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.load("FaderTest");
    fader = engine.world().findPath("ScreenFader")->getComponent<MyScreenFader>();
    anim = fader->object().getComponent<Animator>();
  }
  // Both flags are compared, so a half-made change counts as neither covering nor uncovered.
  bool covering() const { return anim->getBool("start") && !anim->getBool("resume"); }
  bool uncovered() const { return !anim->getBool("start") && anim->getBool("resume"); }
  TestEngine engine;
  MyScreenFader* fader = nullptr;
  Animator* anim = nullptr;
};

TEST_F(MyScreenFaderTest, TakesTheAnimatorOfItsObjectAtStart) {
  EXPECT_EQ(fader->anim.get(), anim);
}

TEST_F(MyScreenFaderTest, CoversShowsOverlayAndUncoversAfterTransitionTime) {
  SceneObject* overlay = engine.world().findPath("ScreenFader/Overlay");
  fader->startFade();
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_TRUE(covering());
  engine.advance(2.45);
  EXPECT_TRUE(covering());
  engine.advance(0.1);
  EXPECT_TRUE(uncovered());
  EXPECT_TRUE(overlay->activeSelf())
      << "the overlay stays shown; the animation decides what it shows";
}

// The ends fall at about 2.5 s and 3.5 s. The second start does not postpone the first end, and
// the checks at 2.55 s and 3.55 s follow one end each.
TEST_F(MyScreenFaderTest, SecondFadeOneSecondLaterChangesNothingVisibleAtItsEnd) {
  fader->startFade();
  engine.advance(1.0);
  fader->startFade();
  engine.advance(1.55);  // 2.55 s after the first: the first endFade uncovered the screen
  EXPECT_TRUE(uncovered());
  engine.advance(1.0);  // the second endFade arrives: still uncovered
  EXPECT_TRUE(uncovered());
}

TEST_F(MyScreenFaderTest, PauseHoldsTheFade) {
  fader->startFade();
  engine->clock().setTimeScale(0);
  // With a time scale of 0 these ten seconds add no game time, so the full wait is still ahead.
  engine.advance(10);
  EXPECT_TRUE(covering());
  engine->clock().setTimeScale(1);
  engine.advance(2.6);
  EXPECT_TRUE(uncovered());
}

TEST_F(MyScreenFaderTest, MissingOverlayOrAnimatorIsAContentErrorNotACrash) {
  auto* bare = engine.world().findPath("BareFader")->getComponent<MyScreenFader>();
  // The log may already hold lines from earlier work; only those added from here on are searched.
  const size_t before = log().lines().size();
  bare->startFade();
  engine.advance(1.5);
  std::string all;
  for (size_t i = before; i < log().lines().size(); ++i) all += log().lines()[i] + "\n";
  EXPECT_NE(all.find("BareFader (MyScreenFader): the fader has no overlay child"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("no Animator"), std::string::npos) << all;
}

}  // namespace
