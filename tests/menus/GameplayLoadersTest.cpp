// LoadPlayer and SelectVehicle, the gameplay scene's side of the two choices,
// and the ScalingUI pulse, on objects made here.

#include "menus/LoadPlayer.h"
#include "menus/MenuFixture.h"
#include "menus/ScalingUI.h"
#include "menus/SelectVehicle.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"

using engine::SceneObject;

// Puts the gameplay loaders and the pulsing badge on objects built on the spot, so no scene has to
// be loaded. A test sets GameConstants::activeCharacter and the component's fields first, then
// steps the engine, since the loaders act on the choice when they start. The outcome is read from
// active flags, material slots or scale.
class GameplayLoadersTest : public MenuFixture {
 protected:
  SceneObject& make(const std::string& name, SceneObject* parent = nullptr) {
    return engine.world().create(name, parent);
  }
};

TEST_F(GameplayLoadersTest, LoadPlayerShowsOnlyTheChosenHeroObject) {
  GameConstants::activeCharacter = 2;
  SceneObject& player = make("Player");
  std::vector<SceneObject*> heroes;
  for (int k = 1; k <= 4; ++k) heroes.push_back(&make("Hero" + std::to_string(k), &player));
  auto* loader = player.addComponent<LoadPlayer>();
  // The list is in hero order and counted from 0 while the choice counts from 1, so character 2
  // picks the second entry.
  for (SceneObject* h : heroes) loader->objectsToRender.push_back(h);
  const size_t mark = logMark();
  engine.step();
  EXPECT_TRUE(loggedSince(mark, "Start:character: 2"));
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(heroes[k - 1]->activeSelf(), k == 2) << k;
}

TEST_F(GameplayLoadersTest, LoadPlayerInMaterialModeReplacesOnlyItsSlot) {
  GameConstants::activeCharacter = 3;
  SceneObject& hero = make("Hero");
  auto* renderer = hero.addComponent<engine::MeshRenderer>();
  auto& library = engine::MaterialLibrary::instance();
  std::string error;
  const auto a = library.find(*engine, "Skin", &error),
             b = library.find(*engine, "HeroSuit", &error),
             c = library.find(*engine, "HeroCape", &error);
  // Stops here if a material was not found, as comparing null handles below would prove nothing.
  ASSERT_TRUE(a && b && c);
  renderer->setMaterials({a, b, a});
  auto* loader = hero.addComponent<LoadPlayer>();
  loader->isMaterial = true;
  loader->MaterialLayerNumber = 1;
  // Character 3 takes the entry at index 2, the one place that holds c; a choice off by one would
  // put a in the slot instead.
  loader->materialToRender = {a, a, c, a};
  engine.step();
  ASSERT_EQ(renderer->materials().size(), 3u);
  EXPECT_EQ(renderer->materials()[0], a);
  // Slot 1, named by MaterialLayerNumber, changes from b to c, while its neighbours keep a.
  EXPECT_EQ(renderer->materials()[1], c);
  EXPECT_EQ(renderer->materials()[2], a);
}

TEST_F(GameplayLoadersTest, SelectVehicleShowsTheLargeCarForOneAndTheSmallOneOtherwise) {
  // Values 2, 3 and 0 all fall to the small car, so 0 needs no special case. A new root for each
  // value gives each selector its own start.
  for (int chosen : {1, 2, 3, 0}) {
    GameConstants::activeCharacter = chosen;
    SceneObject& root = make("Cars" + std::to_string(chosen));
    SceneObject& large = make("Large", &root);
    SceneObject& small = make("Small", &root);
    auto* selector = root.addComponent<SelectVehicle>();
    selector->largeCar = &large;
    selector->smallCar = &small;
    engine.step();
    EXPECT_EQ(large.activeSelf(), chosen == 1) << chosen;
    EXPECT_EQ(small.activeSelf(), chosen != 1) << chosen;
  }
}

TEST_F(GameplayLoadersTest, ScalingUIPulsesForEver) {
  SceneObject& badge = make("Badge");
  auto* pulse = badge.addComponent<ScalingUI>();
  // Half a second each way makes a full pulse of 60 frames. After 15 frames the badge is halfway
  // up, at 1 + 0.5 x 0.5 = 1.25, and after 30 it is at the peak.
  pulse->targetScale = 1.5f;
  pulse->targetTime = 0.5f;
  auto scale = [&] { return badge.transform().localScale().x; };
  engine.step(15);  // a quarter pulse in, on the way up
  EXPECT_NEAR(scale(), 1.25f, 0.02f);
  engine.step(15);
  EXPECT_NEAR(scale(), 1.5f, 1e-3f);
  engine.step(15);
  EXPECT_NEAR(scale(), 1.25f, 0.02f) << "on the way down";
  engine.step(15);
  EXPECT_NEAR(scale(), 1.0f, 1e-3f);
  engine.step(60 * 10);  // ten whole pulses later it still beats in step
  // The tolerance is wider than for the first pulse to allow for small timing errors over 600
  // frames, yet a pulse that stopped or drifted out of step would miss the peak 30 frames later.
  EXPECT_NEAR(scale(), 1.0f, 0.02f);
  engine.step(30);
  EXPECT_NEAR(scale(), 1.5f, 0.02f);
  EXPECT_EQ(badge.transform().localScale(), engine::Vec3(scale())) << "uniform";
}
