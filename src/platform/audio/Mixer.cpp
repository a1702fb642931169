/*
 * Resamples each playing voice to the output rate, adds it to the block with its two gains, and
 * leaves its position ready for the next block.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Mixer::mix(const std::vector<Voice*>& voices, float* out, int frames) const {
  std::fill(out, out + 2 * frames, 0.0f);
  for (Voice* v : voices) {
    if (!v->playing || !v->clip || v->clip->samples.empty()) continue;
    const std::vector<float>& s = v->clip->samples;
    const double length = double(s.size());
    // Clip samples per output frame: a 24000 Hz clip at pitch 1 into 48000 Hz moves by 0.5.
    const double step = double(v->pitch) * v->clip->sampleRate / sampleRate_;
    // Zero, negative and NaN steps are skipped without stopping the voice.
    if (!(step > 0)) continue;
    for (int i = 0; i < frames; ++i) {
      if (v->position >= length) {
        if (!v->loop) {
          v->playing = false;
          break;
        }
        // fmod also copes with a step longer than the whole clip.
        v->position = std::fmod(v->position, length);
      }
      // Linear interpolation between neighbours (the next one wraps when looping).
      const size_t a = static_cast<size_t>(v->position);
      const size_t b = a + 1 < s.size() ? a + 1 : (v->loop ? 0 : a);
      const float frac = float(v->position - double(a));
      const float sample = s[a] + (s[b] - s[a]) * frac;
      out[2 * i] += sample * v->gainLeft;
      out[2 * i + 1] += sample * v->gainRight;
      v->position += step;
    }
    // Stops a voice that ended exactly with this block now, not at the next mix.
    if (!v->loop && v->position >= length) v->playing = false;
  }
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
