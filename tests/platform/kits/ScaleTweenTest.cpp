/*
 * Drives scale tweens frame by frame and checks their timing, completion callbacks, replacement
 * and behaviour while time stands still. Most tests start a tween in code with tweenScale and a
 * lambda; the last configures a ScaleTween component that names its completion operation by
 * string. The engine steps at 60 frames a second, so a duration of 0.5 ends on frame 30.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kits/ScaleTween.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Counts completions, through an operation as a scene would name it.
class PulseCounter : public Component {
 public:
  int done = 0;
  void finished() { ++done; }
  static void reflect(TypeBuilder<PulseCounter>& t) { t.op("finished", &PulseCounter::finished); }
};

class ScaleTweenTest : public ::testing::Test {
 protected:
  TestEngine engine{{.withSubsystems = false}};
  SceneObject& button = engine.world().create("button");
};

TEST_F(ScaleTweenTest, CompletesOnceWhenItsTimeIsUp) {
  int done = 0;
  tweenScale(button, Vec3(2), 1.0f, [&] { ++done; });
  // 30 frames are half of the 1 second duration: 1 + (2 - 1) * 0.5 = 1.5.
  engine.step(30);
  EXPECT_NEAR(button.transform().localScale().x, 1.5f, 1e-3f) << "linear by default";
  engine.step(29);
  EXPECT_EQ(done, 0) << "59 frames are not yet a second";
  engine.step();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(button.transform().localScale(), Vec3(2));
  engine.step(120);
  EXPECT_EQ(done, 1);
}

TEST_F(ScaleTweenTest, HoldsWhileTheTimeScaleIsZero) {
  int done = 0;
  tweenScale(button, Vec3(3), 0.5f, [&] { ++done; });
  engine.step(15);
  const Vec3 halfWay = button.transform().localScale();
  engine->clock().setTimeScale(0);
  // 600 frames are 20 times the whole duration, so any progress made at time scale 0 would finish
  // the tween here.
  engine.step(600);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(button.transform().localScale(), halfWay);
  engine->clock().setTimeScale(1);
  engine.step(15);
  EXPECT_EQ(done, 1);
}

TEST_F(ScaleTweenTest, CompletionCanStartTheNextTween) {
  // A pulse as the menus make it: up, then down, then up again, for ever.
  std::vector<float> peaks;
  // Each refers to the other by reference, and a tween is still pending when the test ends. Both
  // must therefore outlive the last step of the engine.
  std::function<void()> up, down;
  up = [&] { tweenScale(button, Vec3(1.2f), 0.5f, [&] { peaks.push_back(1.2f), down(); }); };
  down = [&] { tweenScale(button, Vec3(1), 0.5f, [&] { peaks.push_back(1), up(); }); };
  up();
  // Four tweens of 30 frames fill the 120 frames exactly, so the fourth peak is there only if a
  // tween started from a completion loses no frame.
  engine.step(120);
  EXPECT_EQ(peaks, (std::vector<float>{1.2f, 1, 1.2f, 1}));
}

TEST_F(ScaleTweenTest, ANewTweenReplacesTheRunningOne) {
  int first = 0, second = 0;
  tweenScale(button, Vec3(2), 1.0f, [&] { ++first; });
  engine.step(30);
  tweenScale(button, Vec3(1), 0.25f, [&] { ++second; });
  // The first tween had 30 frames left, so it would have completed within these 60 had it not been
  // dropped. The second needs 15.
  engine.step(60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(button.transform().localScale(), Vec3(1));
}

TEST_F(ScaleTweenTest, SceneSetTweenRunsItsOperation) {
  auto* counter = button.addComponent<PulseCounter>();
  auto* tween = button.addComponent<ScaleTween>();
  tween->targetScale = Vec3(0.5f);
  tween->duration = 0.25f;
  tween->onCompleteComponent = "PulseCounter";
  tween->onCompleteOp = "finished";
  tween->play();
  // The tween takes 15 frames; the other 5 are slack.
  engine.step(20);
  EXPECT_EQ(counter->done, 1);

  tween->onCompleteOp = "nothingLikeThis";
  tween->play();
  engine.step(20);
  EXPECT_GE(log().find("button (ScaleTween): no operation \"nothingLikeThis\""), 0);
}

}  // namespace

// Stands outside the unnamed namespace, whose members are still visible in the rest of this source
// file.
SKY_COMPONENT(PulseCounter)
