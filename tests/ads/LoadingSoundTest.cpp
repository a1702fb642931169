// The loading screen is not silent: its calm loop plays from the first frame, and gives way
// to the menu music when the main menu comes.

#include <cmath>

#include "ads/AdsFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace {

float loudest(const std::vector<float>& block) {
  float peak = 0;
  for (float v : block) peak = std::max(peak, std::fabs(v));
  return peak;
}

TEST_F(AdsFixture, TheLoadingScreenPlaysItsLoopUntilTheMenuMusicTakesOver) {
  engine->app().setInternetReachable(false);  // no consent form: straight on to the menu
  engine.load("Loading");
  auto* audio = engine->subsystem<engine::AudioSystem>();
  ASSERT_NE(audio, nullptr);
  engine.step(2);
  auto* ambience = engine.at("Ambience").getComponent<engine::AudioSource>();
  ASSERT_NE(ambience, nullptr);
  EXPECT_TRUE(ambience->isPlaying());
  EXPECT_EQ(audio->plays().count("loading"), 1u);
  EXPECT_GT(loudest(audio->lastBlock()), 0.01f) << "heard in the mix";
  engine.advance(9.5);
  EXPECT_TRUE(ambience->isPlaying()) << "looping through the wait";
  EXPECT_EQ(audio->plays().at("loading"), 1) << "one start, looped";

  stepUntil([&] { return engine->scenes().activeScene() == "MainMenu"; });
  engine.step(2);
  EXPECT_EQ(engine.world().findPath("Ambience"), nullptr) << "gone with its scene";
  EXPECT_EQ(audio->plays().count("music"), 1u) << "the menu music follows";
}

}  // namespace
