// Characters far from the update schedule's focus are animated on their
// scheduled frames, by the time gone since, and every frame again near it.

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/UpdateSchedule.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Counts the animator's evaluations (one IK pass each).
class EvaluationCounter : public Component {
 public:
  int count = 0;
  void onAnimatorIK(int) override { ++count; }
  static void reflect(TypeBuilder<EvaluationCounter>&) {}
};

constexpr float kDt = 1.0f / 64;

class ScheduledAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& hero = engine.world().create("Hero");
    engine->subsystem<UpdateSchedule>()->addFocus(hero);
  }
  Animator& character(const std::string& name, const Vec3& at) {
    SceneObject& o = engine.world().create(name);
    o.transform().setPosition(at);
    o.setActive(false);  // so that the animator wakes with its fields set
    o.addComponent<EvaluationCounter>();
    auto* anim = o.addComponent<Animator>();
    anim->humanoid = true;
    anim->graph = "TestCombo";
    o.setActive(true);
    return *anim;
  }
  static int evaluations(Animator& a) { return a.getComponent<EvaluationCounter>()->count; }

  TestEngine engine{{.frameTime = kDt}};
};

TEST_F(ScheduledAnimationTest, NearEveryFrameFarOnItsScheduleAndNearAgainWhenItComes) {
  Animator& near = character("Near", {5, 0, 0});
  Animator& middle = character("Middle", {0, 0, 50});  // every 2nd frame
  Animator& far = character("Far", {200, 0, 0});       // every 8th frame
  engine.step();
  const int n0 = evaluations(near), m0 = evaluations(middle), f0 = evaluations(far);
  engine.step(32);
  EXPECT_EQ(evaluations(near) - n0, 32);
  EXPECT_EQ(evaluations(middle) - m0, 16);
  EXPECT_EQ(evaluations(far) - f0, 4);

  // Between its frames the far one holds its pose; on them it makes up the time it missed
  // (the idle clip runs a second: no loop comes round in these frames).
  const int before = evaluations(far);
  engine.step();
  if (evaluations(far) != before) engine.step();  // it was due: the next frame is not
  EXPECT_LT(far.stateTime(), near.stateTime());
  const int held = evaluations(far);
  for (int i = 0; i < 8 && evaluations(far) == held; ++i) engine.step();
  ASSERT_EQ(evaluations(far), held + 1);
  EXPECT_NEAR(far.stateTime(), near.stateTime(), 1e-5f);
  EXPECT_GT(near.stateTime(), 0.5f);

  far.transform().setPosition({10, 0, 0});
  engine.step();  // the schedule sees it near from the next frame
  const int f1 = evaluations(far);
  engine.step(5);
  EXPECT_EQ(evaluations(far) - f1, 5);
}

}  // namespace
