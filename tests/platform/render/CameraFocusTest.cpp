// An enabled camera is a focus of the update schedule: what it shows is brought up to
// date every frame, wherever the hero is.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/UpdateSchedule.h"
#include "platform/render/Camera.h"
#include "support/TestEngine.h"

using namespace engine;

TEST(CameraFocus, AnEnabledCameraIsAFocusOfTheUpdateSchedule) {
  testing_support::TestEngine engine;
  auto* schedule = engine->subsystem<UpdateSchedule>();
  ASSERT_NE(schedule, nullptr);
  SceneObject& hero = engine.world().create("Hero");
  schedule->addFocus(hero);
  SceneObject& cutCam = engine.world().create("CutCam");
  cutCam.transform().setPosition({500, 0, 0});
  cutCam.setActive(false);
  auto* camera = cutCam.addComponent<Camera>();
  engine.step();
  EXPECT_EQ(schedule->periodAt({510, 0, 0}), 8u) << "an inactive camera shows nothing";
  cutCam.setActive(true);
  engine.step();
  EXPECT_EQ(schedule->periodAt({510, 0, 0}), 1u);
  camera->setEnabled(false);
  engine.step();
  EXPECT_EQ(schedule->periodAt({510, 0, 0}), 8u);
}
