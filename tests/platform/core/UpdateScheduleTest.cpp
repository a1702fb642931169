// How often things are due by their distance from the schedule's focus.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/UpdateSchedule.h"
#include "platform/core/World.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// The fixture creates the focus object but does not register it: each test that needs a focus
// calls addFocus itself, which leaves the first test free to check the schedule without one.
class UpdateScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    schedule = engine->subsystem<UpdateSchedule>();
    ASSERT_NE(schedule, nullptr);
    focus = &engine.world().create("Focus");
    focus->transform().setPosition({100, 0, -50});
  }
  // How many of `frames` frames from now something at `p` with `phase` is due in.
  int dueFrames(const Vec3& p, uint32_t phase, int frames) {
    // Steps before asking, so each answer belongs to a new frame; the bool from due() adds 0 or 1.
    int due = 0;
    for (int i = 0; i < frames; ++i) {
      engine.step();
      due += schedule->due(p, phase);
    }
    return due;
  }
  TestEngine engine;
  UpdateSchedule* schedule = nullptr;
  SceneObject* focus = nullptr;
};

TEST_F(UpdateScheduleTest, WithoutAFocusEverythingIsDueEveryFrame) {
  EXPECT_EQ(schedule->periodAt({5000, 0, 5000}), 1u);
  EXPECT_EQ(dueFrames({5000, 0, 5000}, 3, 8), 8);
}

TEST_F(UpdateScheduleTest, ThePeriodGrowsWithTheDistanceFromTheFocus) {
  schedule->addFocus(*focus);
  // The period doubles at 40, 80 and 160 m, and a distance exactly on a limit takes the longer
  // period. Height counts too, and {-60, 0, 60} is about 84.9 m away, hence 4.
  const struct {
    Vec3 offset;
    uint32_t period;
  } cases[] = {{{0, 0, 0}, 1},    {{39.9f, 0, 0}, 1}, {{0, 0, -40}, 2}, {{0, 79, 0}, 2},
               {{-60, 0, 60}, 4}, {{80, 0, 0}, 4},    {{0, 0, 160}, 8}, {{3000, 0, 0}, 8}};
  for (const auto& c : cases)
    EXPECT_EQ(schedule->periodAt(Vec3(100, 0, -50) + c.offset), c.period)
        << c.offset.x << ", " << c.offset.y << ", " << c.offset.z;
}

TEST_F(UpdateScheduleTest, FarThingsAreDueOnceInTheirPeriodEachOnItsOwnPhase) {
  schedule->addFocus(*focus);
  const Vec3 far = focus->transform().position() + Vec3(0, 0, 100);  // every 4th frame
  EXPECT_EQ(dueFrames(far, 0, 16), 4);
  // Four phases in a row share out the frames: exactly one of them is due in each.
  for (int i = 0; i < 8; ++i) {
    engine.step();
    int due = 0;
    // Phases 10 to 13 leave the remainders 2, 3, 0 and 1 when divided by the period 4, so they
    // cover every frame of it once.
    for (uint32_t phase = 10; phase < 14; ++phase) due += schedule->due(far, phase);
    EXPECT_EQ(due, 1) << "frame " << i;
  }
  const Vec3 near = focus->transform().position() + Vec3(3, 0, 0);
  EXPECT_EQ(dueFrames(near, 1, 16), 16);
}

TEST_F(UpdateScheduleTest, TheNearestFocusCountsEachFollowedFrameByFrameUntilItGoes) {
  schedule->addFocus(*focus);
  const Vec3 spot{100, 0, 150};  // 200 m from where the focus starts
  EXPECT_EQ(schedule->periodAt(spot), 8u);
  // Now 10 m from the spot, inside the 40 m limit.
  focus->transform().setPosition({100, 0, 140});
  engine.step();
  EXPECT_EQ(schedule->periodAt(spot), 1u) << "the focus came near";

  SceneObject& camera = engine.world().create("CutSceneCamera");
  camera.transform().setPosition({-300, 0, 0});
  schedule->addFocus(camera);
  EXPECT_EQ(schedule->periodAt({-290, 0, 0}), 1u) << "near the second focus";
  EXPECT_NEAR(schedule->distanceToFocus({-290, 0, 0}), 10, 1e-4f);
  schedule->removeFocus(camera);
  // With the camera removed, the first focus is the nearest again, about 414 m away.
  EXPECT_EQ(schedule->periodAt({-290, 0, 0}), 8u);

  // The object is destroyed without removeFocus; the schedule has to drop it by itself and return
  // to making everything due each frame.
  engine.world().destroy(*focus);
  engine.step(2);
  EXPECT_FALSE(schedule->hasFocus());
  EXPECT_EQ(schedule->periodAt({5000, 0, 5000}), 1u);
}

}  // namespace
