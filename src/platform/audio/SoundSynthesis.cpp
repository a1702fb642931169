/*
 * Small sample-level tools for recipes; render() applies edges() itself, while the others are
 * called by the recipe as needed.
 */
#include "platform/audio/SoundSynthesis.h"

#include <algorithm>
#include <cmath>

namespace engine {

float LowPass::run(float x, float cutoffHz, int rate) {
  // A cut-off of 0 gives a = 0 and holds the output; a very high one brings a near 1 and passes
  // the input through.
  const float a = 1.0f - std::exp(-kTwoPi * cutoffHz / rate);
  y_ += a * (x - y_);
  return y_;
}

float envelope(float t, float attack, float decay) {
  return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

float edges(float t, float length, float fade) {
  return std::clamp(std::min(t, length - t) / fade, 0.0f, 1.0f);
}

void normalize(std::vector<float>& s, float peak) {
  float max = 0;
  for (float v : s) max = std::max(max, std::fabs(v));
  // Silence is left as it is, avoiding a division by zero.
  if (max > 0)
    for (float& v : s) v *= peak / max;
}

void render(std::vector<float>& out, int rate, float seconds,
            const std::function<float(float)>& sample) {
  out.resize(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / rate;
    out[i] = sample(t) * edges(t, seconds);
  }
}

}  // namespace engine
