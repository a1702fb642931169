/*
 * Checks the mixer's output sample by sample on a headless engine. Tests add clips whose samples
 * follow a known formula, start sources on them, step the engine and compare what was mixed with
 * the value worked out by hand. The output is interleaved left and right; captured() gathers it
 * over the steps, while lastBlock() holds the latest step alone. Capture is switched on in the
 * setup, before any step. One test uses a sound recipe registered in the file instead of a
 * ready-made clip.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/audio/SoundSynthesis.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

namespace {

// Frames mixed in one step of 1/60 s. A frame is one left and one right sample, so a block holds
// twice this many floats.
constexpr int kFramesPerStep = AudioSystem::kSampleRate / 60;

struct AudioFixture : ::testing::Test {
  testing_support::TestEngine t;
  // Bound to a subsystem of t, so it has to stay declared after it: members are initialised in the
  // order of their declaration.
  AudioSystem& audio = *t->subsystem<AudioSystem>();

  void SetUp() override {
    ASSERT_FALSE(audio.hasDevice());  // headless: the silent device
    audio.setCapture(true);
  }
  // A clip whose sample i is f(i).
  void addClip(const std::string& name, int length, float (*f)(int)) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    // The mixer's own rate, so sample i of a clip lands on frame i and can be compared without
    // resampling.
    clip->sampleRate = AudioSystem::kSampleRate;
    for (int i = 0; i < length; ++i) clip->samples.push_back(f(i));
    audio.clips().add(std::move(clip));
  }
  // The source is only set up here, not started, so a test can still change its fields before
  // play(). The world keeps the component.
  AudioSource& source(const std::string& clip, float volume) {
    auto* s = t.world().create("Source " + clip).addComponent<AudioSource>();
    s->clip = clip;
    s->volume = volume;
    return *s;
  }
};

float constant(int) {
  return 0.4f;
}
float sine(int i) {
  return std::sin(i * 0.05f);
}

TEST_F(AudioFixture, TwoSourcesMixAtTheirVolumes) {
  addClip("flat", 48000, constant);
  addClip("tone", 48000, sine);
  source("flat", 0.5f).play();
  source("tone", 0.25f).play();
  t.step(2);
  const auto& out = audio.captured();
  // Two steps of two channels each make four times the frames of a step.
  ASSERT_EQ(out.size(), size_t(4 * kFramesPerStep));
  for (int i = 0; i < 2 * kFramesPerStep; ++i) {
    const float expected = 0.5f * constant(i) + 0.25f * sine(i);
    ASSERT_NEAR(out[2 * i], expected, 1e-5f) << "frame " << i;
    ASSERT_NEAR(out[2 * i + 1], expected, 1e-5f) << "frame " << i;
  }
}

TEST_F(AudioFixture, LoudSumsAreClampedAndMutedSourcesAreSilent) {
  addClip("flat", 48000, constant);
  // 0.4 x 2 + 0.4 x 1 = 1.2, which is over the limit, so every sample comes out as 1.
  source("flat", 2).play();
  source("flat", 1).play();
  AudioSource& muted = source("flat", 1);
  muted.mute = true;
  muted.play();
  t.step();
  for (float v : audio.lastBlock()) ASSERT_FLOAT_EQ(v, 1.0f);
}

TEST_F(AudioFixture, AClipEndsUnlessItLoopsAndStopHaltsIt) {
  // Half a step long: the single play is over within the first step, while the looped one has to
  // start again inside the block.
  addClip("short", kFramesPerStep / 2, constant);
  AudioSource& once = source("short", 1);
  AudioSource& looped = source("short", 1);
  looped.loop = true;
  once.play();
  looped.play();
  t.step();
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looped.isPlaying());
  t.step();
  EXPECT_NEAR(audio.lastBlock().back(), 0.4f, 1e-5f);  // only the looping one is heard
  looped.stop();
  t.step();
  for (float v : audio.lastBlock()) ASSERT_EQ(v, 0);
}

TEST_F(AudioFixture, APlacedSourceIsPannedAndFadesWithDistance) {
  addClip("flat", 48000, constant);
  t.world().create("Ears").addComponent<engine::AudioListener>();
  AudioSource& s = source("flat", 1);
  s.spatialBlend = 1;
  s.minDistance = 1;
  s.maxDistance = 21;
  // The fade is linear between the two distances: (21 - 11) / (21 - 1) = 0.5. The listener stands
  // at the origin, so +X is fully to its right.
  s.transform().setPosition({11, 0, 0});  // to the right, halfway out
  s.play();
  t.step();
  const auto& b = audio.lastBlock();
  EXPECT_NEAR(b[1], 0.4f * 0.5f, 1e-4f);  // right: faded by half
  EXPECT_NEAR(b[0], 0, 1e-4f);            // left: panned away
  s.transform().setPosition({0, 0, 30});  // beyond the far distance
  t.step();
  for (float v : audio.lastBlock()) ASSERT_EQ(v, 0);
}

TEST_F(AudioFixture, AnUnknownClipIsReportedAndNotPlayed) {
  AudioSource& s = source("kazoo", 1);
  s.play();
  // The refusal comes from play() itself, before any step is taken.
  EXPECT_FALSE(s.isPlaying());
  EXPECT_GE(engine::log().find("no sound called \"kazoo\""), 0);
}

std::vector<engine::NamedSoundRecipe> testRecipes() {
  return {{"TestBeep", [](std::vector<float>& out, int rate) {
             engine::render(out, rate, 0.1f,
                            [](float t) { return std::sin(engine::kTwoPi * 440 * t); });
             engine::normalize(out, 0.5f);
           }}};
}
SKY_SOUND_RECIPES(testRecipes)

TEST_F(AudioFixture, ASourcePlaysASoundMadeFromItsRecipe) {
  AudioSource& s = source("TestBeep", 1);
  s.play();
  ASSERT_TRUE(s.isPlaying());
  t.step();
  float peak = 0;
  // One step holds about seven periods of the 440 Hz tone, so the block is sure to contain a peak
  // near the 0.5 set by normalize.
  for (float v : audio.lastBlock()) peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(peak, 0.5f, 0.05f);
  // 0.1 s at a rate of 8000 gives 800 samples; the length follows the rate asked for, not the
  // mixer's.
  EXPECT_EQ(engine::synthesizeClip("TestBeep", 8000)->samples.size(), 800u);
  const auto names = engine::soundRecipeNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "TestBeep"), names.end());
}

}  // namespace
