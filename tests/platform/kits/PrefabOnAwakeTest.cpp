/*
 * Checks that a prefab is built under its object when that object is first activated, once only,
 * and that an unknown prefab name is logged instead of building anything.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kits/PrefabOnAwake.h"
#include "support/TestEngine.h"

namespace {

using namespace engine;

TEST(PrefabOnAwakeTest, BuildsOnceWhenFirstShownAndReportsAMissingPrefab) {
  testing_support::TestEngine engine{{.withSubsystems = false}};
  SceneObject& level = engine.world().create("Level");
  // Hidden before the component is added, so that prefab is already set when the first activation
  // reads it.
  level.setActive(false);
  level.addComponent<PrefabOnAwake>()->prefab = "Marker";
  engine.step();
  EXPECT_EQ(level.transform().children().size(), 0u) << "nothing built while hidden";

  level.setActive(true);
  // No step lies between activation and this check, so the build has to happen inside setActive.
  // It is an ASSERT because the next line indexes the first child.
  ASSERT_EQ(level.transform().children().size(), 1u);
  EXPECT_EQ(level.transform().children()[0]->object().name(), "Marker");
  level.setActive(false);
  level.setActive(true);
  engine.step();
  EXPECT_EQ(level.transform().children().size(), 1u) << "built once";

  SceneObject& broken = engine.world().create("Broken");
  broken.setActive(false);
  broken.addComponent<PrefabOnAwake>()->prefab = "NoSuchPrefab";
  broken.setActive(true);
  EXPECT_EQ(broken.transform().children().size(), 0u);
  EXPECT_GE(log().find("Broken (PrefabOnAwake): prefab \"NoSuchPrefab\" could not be built"), 0);
}

}  // namespace
