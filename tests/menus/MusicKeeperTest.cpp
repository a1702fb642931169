// The background music lives in one keeper that outlasts every scene change;
// the copy each menu scene holds removes itself and the music plays on.

#include "menus/BgSoundController.h"
#include "menus/MenuFixture.h"
#include "platform/audio/AudioSource.h"

namespace {
int keepers(engine::World& world) {
  int n = 0;
  world.forEach([&](engine::SceneObject& o) {
    n += o.getComponent<BgSoundController>() != nullptr;
    return true;
  });
  return n;
}
}  // namespace

using MusicKeeperTest = MenuFixture;

TEST_F(MusicKeeperTest, OneKeeperPlaysOnThroughEveryMenuScene) {
  engine.load("MainMenu");
  engine::Ref<BgSoundController> first = BgSoundController::Instance();
  ASSERT_TRUE(first);
  auto* music = first->getComponent<engine::AudioSource>();
  ASSERT_TRUE(music->isPlaying());
  EXPECT_TRUE(first->object().persistent());

  for (const char* scene : {"LevelSelection", "MainMenu", "CharacterSelection", "VehicleSelection",
                            "Selection", "MainMenu"}) {
    engine.load(scene);
    engine.step();  // the copy is gone at the end of its first frame
    EXPECT_EQ(BgSoundController::Instance(), first.get()) << scene;
    EXPECT_EQ(keepers(engine.world()), 1) << scene;
    EXPECT_TRUE(music->isPlaying()) << scene;
    EXPECT_EQ(engine.world().findWithTag("Music"), &first->object())
        << scene << ": the gameplay controller finds the keeper by its tag";
  }
}

TEST_F(MusicKeeperTest, TheMissionTurnsTheSameMusicDown) {
  engine.load("MainMenu");
  engine::Ref<BgSoundController> keeper = BgSoundController::Instance();
  ASSERT_TRUE(keeper);
  engine.load("GamePlay");
  engine.step();
  EXPECT_EQ(BgSoundController::Instance(), keeper.get());
  EXPECT_EQ(keepers(engine.world()), 1) << "the mission's own copy stepped aside";
  EXPECT_FLOAT_EQ(keeper->getComponent<engine::AudioSource>()->volume, 0.3f);
  EXPECT_TRUE(keeper->getComponent<engine::AudioSource>()->isPlaying());
}
