// The sounds of the hero's actions in the real "GamePlay" scene, played as a
// player plays: a walk on the stick, a punch, a hit taken, a crate seized,
// carried and thrown by the power, a flight up and down, and a car entered
// and left, stepped headless; each action's clip is counted where it plays.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gameplay/LevelStart.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "state/GameConstants.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Drives the hero in level 9 through buttons, axes and UI clicks, and judges sounds by the
// AudioSystem's play counts per clip name. Those counts keep growing for the whole test, so checks
// compare a count before an action with the count after it.
class HeroSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(startLevelPastBriefing(engine, 9)); }
  void TearDown() override { GameConstants::reset(); }

  Input& input() { return *engine->subsystem<Input>(); }
  // Down for one frame and up for one, so that the next call is a new press and not a held button.
  // A sound started in either frame is counted.
  void press(const char* button) {
    input().setButton(button, true);
    engine.step(1);
    input().setButton(button, false);
    engine.step(1);
  }
  int plays(const std::string& clip) {
    const auto& all = engine->subsystem<AudioSystem>()->plays();
    // A clip that has not played yet has no entry, which counts as zero.
    const auto it = all.find(clip);
    return it == all.end() ? 0 : it->second;
  }
  // Plays of `clip` made by `act`.
  int playsDuring(const std::string& clip, const std::function<void()>& act) {
    const int before = plays(clip);
    act();
    return plays(clip) - before;
  }
  SceneObject& hero() { return engine.at("Hero"); }

  testing_support::TestEngine engine;
};

TEST_F(HeroSoundsTest, EveryActionOfAStretchOfPlayIsHeard) {
  // A copy, not a reference: it must keep the counts from before the first action for the
  // comparison at the end.
  const auto before = engine->subsystem<AudioSystem>()->plays();

  // The half second after the stick is released lets the hero come to rest inside the measured
  // stretch, so that a last step does not spill into the silent check that follows.
  EXPECT_GE(playsDuring("footstep",
                        [&] {
                          input().setAxis("Vertical", 1);
                          engine.advance(1.5);
                          input().setAxis("Vertical", 0);
                          engine.advance(0.5);
                        }),
            3)
      << "a step every stride walked";
  EXPECT_EQ(playsDuring("footstep", [&] { engine.advance(1); }), 0) << "none standing";

  EXPECT_EQ(playsDuring("punch", [&] { press("Fire1"); }), 1);

  EXPECT_EQ(
      playsDuring("hit",
                  [&] {
                    // A weapon is only a trigger tagged "Weapon" overlapping the hero. It stays
                    // for three frames, yet one hit is expected, and it is removed so that it
                    // can't strike again during later actions.
                    SceneObject& blade = engine.world().create("Blade");
                    blade.setTag("Weapon");
                    blade.transform().setPosition(hero().transform().position() + Vec3(0, 1, 0));
                    blade.addComponent<SphereCollider>()->isTrigger = true;
                    engine.step(3);
                    engine.world().destroy(blade);
                    engine.step(1);
                  }),
      1);

  SceneObject& view = engine.at("MainCamera");
  SceneObject& crate = engine.world().create("Crate");
  crate.setTag("Moveable");
  crate.transform().setPosition(view.transform().position() + view.transform().forward() * 8.0f);
  crate.addComponent<BoxCollider>()->size = {1, 1, 1};
  // Kinematic, so the crate does not fall out of the line of sight before it is seized.
  crate.addComponent<Rigidbody>()->setKinematic(true);
  engine.step(1);
  // The hum lasts as long as the crate is held, so its source is asked whether it is playing
  // instead of counting plays.
  auto* hum = engine.at("Sounds/Carry").getComponent<AudioSource>();
  EXPECT_EQ(playsDuring("seize", [&] { press("Fire2"); }), 1);
  engine.advance(0.5);
  EXPECT_TRUE(hum->isPlaying()) << "the carry hum while the power holds the crate";
  // The same button throws when something is held.
  EXPECT_EQ(playsDuring("throw", [&] { press("Fire2"); }), 1);
  EXPECT_FALSE(hum->isPlaying());

  EXPECT_EQ(playsDuring("takeoff",
                        [&] {
                          press("Fly");
                          engine.advance(1.5);
                        }),
            1);
  EXPECT_EQ(playsDuring("footstep", [&] { engine.advance(0.5); }), 0) << "none in flight";
  // The landing sound is expected within the two frames of the press that ends the flight.
  EXPECT_EQ(playsDuring("landing", [&] { press("Fly"); }), 1);

  hero().transform().setPosition({8.5f, 0.2f, -186});  // at the car's door
  // Clears the speed left from the flight, which would carry the hero away from the door.
  hero().getComponent<Rigidbody>()->stop();
  engine.step(2);
  EXPECT_EQ(
      playsDuring("door",
                  [&] {
                    engine.at("Canvas/PlayerControls/EnterCar").getComponent<Button>()->click();
                    engine.advance(2.2);
                  }),
      1)
      << "in";
  // Fatal, because the exit button below makes sense only from inside the car. Driving shows in
  // the "Player" tag having moved to the car.
  ASSERT_EQ(engine.at("Traffic/PlayerCar/LargeCar").tag(), "Player") << "the hero drives";
  EXPECT_EQ(playsDuring("door",
                        [&] {
                          engine.at("Canvas/CarControls/ExitCar").getComponent<Button>()->click();
                          engine.advance(1.2);
                        }),
            1)
      << "out";

  // Clips whose count rose since the start. A clip at 2 then and 3 now was heard, one still at 2
  // was not. This is also where the hum's clip is checked by name.
  std::set<std::string> heard;
  for (const auto& [clip, count] : engine->subsystem<AudioSystem>()->plays()) {
    const auto it = before.find(clip);
    if (count > (it == before.end() ? 0 : it->second)) heard.insert(clip);
  }
  for (const char* clip :
       {"footstep", "punch", "hit", "seize", "hum", "throw", "takeoff", "landing", "door"})
    EXPECT_TRUE(heard.count(clip)) << clip;
}

}  // namespace
