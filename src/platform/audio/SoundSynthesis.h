#pragma once
// Building blocks for sound recipes (SoundRecipes.h): deterministic noise, a
// low-pass filter, envelopes and rendering a clip from a function of time.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

inline constexpr float kTwoPi = 6.28318531f;

// Deterministic white noise in [-1, 1].
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }

 private:
  uint32_t state_;
};

// One-pole low-pass filter; the cut-off may change per sample.
class LowPass {
 public:
  float run(float x, float cutoffHz, int rate);

 private:
  float y_ = 0;
};

// Rises linearly over `attack` seconds, then decays exponentially with time constant `decay`.
float envelope(float t, float attack, float decay);
// A fade at both ends so a clip starts and stops without a click.
float edges(float t, float length, float fade = 0.004f);
// Scales the samples so that the loudest is at `peak`.
void normalize(std::vector<float>& samples, float peak);
// Fills `seconds` of sound from `sample(t)`, t in seconds, faded at both ends.
void render(std::vector<float>& out, int rate, float seconds,
            const std::function<float(float)>& sample);

}  // namespace engine
