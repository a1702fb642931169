// The game's sounds, made from their recipes.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/SoundRecipes.h"

namespace {

TEST(SoundRecipes, EveryGameSoundIsMadeAudibleWithinRangeAndTheSameEachTime) {
  for (const char* name : {"click", "punch", "swish", "hit", "explosion", "gunshot", "scream",
                           "crash", "siren", "death", "music", "seize", "hum", "throw", "takeoff",
                           "landing", "footstep", "door", "loading"}) {
    SCOPED_TRACE(name);
    auto a = engine::synthesizeClip(name, 48000);
    // Stops the test on a null clip, since the lines below read through the pointer.
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->duration(), 0.02f);
    float peak = 0;
    for (float v : a->samples) peak = std::max(peak, std::fabs(v));
    // The peak is taken from absolute values, so a swing below zero counts as much as one above.
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
    // A second synthesis has to match sample for sample.
    EXPECT_EQ(engine::synthesizeClip(name, 48000)->samples, a->samples);
  }
  EXPECT_EQ(engine::synthesizeClip("kazoo", 48000), nullptr);
}

}  // namespace
