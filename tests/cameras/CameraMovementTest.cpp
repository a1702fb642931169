/*
 * Drives a free camera with simulated keys, scroll wheel and pointer, and checks where its
 * transform ends up. Each test sets input on the shared headless engine, steps frames so that the
 * component reads it, then compares position or rotation. The first step lets the component start,
 * so movement is measured only after it.
 */
#include <gtest/gtest.h>

#include "cameras/CameraMovement.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

class CameraMovementTest : public ::testing::Test {
 protected:
  testing_support::TestEngine engine;
  SceneObject& cam = engine.world().create("FreeCam");
  CameraMovement* mover = cam.addComponent<CameraMovement>();
  Input& input = *engine->subsystem<Input>();
};

// The two directions are added without normalising, so a diagonal is faster: 2 units per second on
// each axis gives about 2.83.
TEST_F(CameraMovementTest, ArrowKeysMoveInWorldAxesAndAddUp) {
  cam.transform().setEulerAngles({0, 90, 0});  // facing +x: keys still use world axes
  input.setKey("RightArrow", true);
  input.setKey("UpArrow", true);
  engine.step(1);  // start
  const Vec3 before = cam.transform().position();
  engine.advance(1);
  const Vec3 moved = cam.transform().position() - before;
  EXPECT_NEAR(moved.x, 2, 1e-3);
  EXPECT_NEAR(moved.z, 2, 1e-3);
  EXPECT_NEAR(glm::length(moved), 2 * std::sqrt(2.0f), 1e-3);
}

// One frame with a scroll of 0.5 moves 1 unit up and 1 forward, whatever the frame's length.
TEST_F(CameraMovementTest, ScrollMovesUpAndForwardUnscaledByTime) {
  engine.step(1);
  input.setAxis("Mouse ScrollWheel", 0.5f);
  engine.step(1);
  input.setAxis("Mouse ScrollWheel", 0);
  EXPECT_NEAR(glm::distance(cam.transform().position(), Vec3(0, 1, 1)), 0, 1e-4);
}

TEST_F(CameraMovementTest, FirstDragSnapsLevelAndPitchIsClamped) {
  cam.transform().setEulerAngles({30, 200, 0});
  engine.step(1);
  input.setPointer({100, 100}, true);
  engine.step(1);
  EXPECT_NEAR(glm::distance(cam.transform().forward(), Vec3(0, 0, 1)), 0, 1e-4)
      << "from the stored angles, 0";
  input.setAxis("Mouse Y", 10);
  input.setAxis("Mouse X", 10);
  engine.advance(2);
  EXPECT_EQ(mover->rotationY, 45);
  // A pitch of 45 upwards reads back as 360 - 45 = 315.
  EXPECT_NEAR(cam.transform().localEulerAngles().x, 315, 1e-3);
  EXPECT_GT(mover->rotationX, 360) << "yaw is never wrapped";
  input.setPointer({100, 100}, false);
  const Quat held = cam.transform().rotation();
  engine.step(5);
  EXPECT_EQ(cam.transform().rotation(), held) << "no drag, no turn";
}

}  // namespace
