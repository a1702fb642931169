// The game's sounds, made in code: "click", "punch", "swish", "hit",
// "explosion", "gunshot", "scream", "crash", "siren", "death", "music" and
// "loading" (the loading screen's calm loop);
// the hero's actions: "seize", "hum" (a loop while the power holds something),
// "throw", "takeoff", "landing", "footstep" and "door". Audio sources in the
// scenes and prefabs name them.

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundRecipes.h"
#include "platform/audio/SoundSynthesis.h"

namespace {

using engine::edges;
using engine::envelope;
using engine::kTwoPi;
using engine::LowPass;
using engine::Noise;
using engine::normalize;
using engine::render;

// An 1800 Hz tone under a much shorter noise burst. The tone falls by a factor of e every 8 ms, so
// at the 0.05 s cut it is down to about 0.2% and stops without an audible step.
void click(std::vector<float>& out, int rate) {
  Noise noise(7);
  render(out, rate, 0.05f, [&](float t) {
    return std::sin(kTwoPi * 1800 * t) * std::exp(-t / 0.008f) +
           0.3f * noise.next() * std::exp(-t / 0.003f);
  });
  normalize(out, 0.6f);
}

// A falling thump with a short noisy smack on top: punches and hits.
void thump(std::vector<float>& out, int rate, float seconds, float from, float to, float decay,
           float smack, uint32_t seed) {
  // Pitch glides from `from` towards `to` with a time constant of 0.3 of the length. For punch
  // that is 0.075 s, where f = 45 + 115 * 0.37, about 87 Hz. The phase is summed sample by sample
  // because sin(kTwoPi * f * t) would give the wrong pitch while f is changing.
  Noise noise(seed);
  LowPass lp;
  float phase = 0;
  render(out, rate, seconds, [&](float t) {
    const float f = to + (from - to) * std::exp(-t / (seconds * 0.3f));
    phase += kTwoPi * f / rate;
    return std::sin(phase) * envelope(t, 0.002f, decay) +
           smack * lp.run(noise.next(), 2500, rate) * std::exp(-t / 0.02f);
  });
}

void punch(std::vector<float>& out, int rate) {
  thump(out, rate, 0.25f, 160, 45, 0.06f, 1.5f, 11);
  normalize(out, 0.9f);
}

void hit(std::vector<float>& out, int rate) {
  // Higher, shorter and with more smack than punch, so it sounds sharper. The overall level is set
  // afterwards by normalize, so the amplitudes inside a recipe matter only relative to each other.
  thump(out, rate, 0.18f, 240, 90, 0.04f, 2.5f, 13);
  normalize(out, 0.8f);
}

// A band of noise whose centre glides from `from` to `to` Hz, swelling and fading: rushes of air.
void whoosh(std::vector<float>& out, int rate, float length, float from, float to, uint32_t seed) {
  Noise noise(seed);
  LowPass lo, hi;
  render(out, rate, length, [&](float t) {
    const float u = t / length;
    const float centre = from + (to - from) * u;
    const float n = noise.next();
    const float band = lo.run(n, centre * 1.5f, rate) - hi.run(n, centre * 0.6f, rate);
    return band * std::sin(3.14159265f * u);
  });
}

// The power takes hold: a rising whoosh over a low tone that climbs.
void seize(std::vector<float>& out, int rate) {
  whoosh(out, rate, 0.5f, 300, 2200, 43);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / rate;
    phase += kTwoPi * (80 + 160 * t / 0.5f) / rate;
    out[i] += 0.3f * std::sin(phase) * edges(t, 0.5f, 0.05f);
  }
  normalize(out, 0.7f);
}

// Held by the power: a low beating drone, one second that loops seamlessly (whole cycles only).
void hum(std::vector<float>& out, int rate) {
  render(out, rate, 1.0f, [&](float t) {
    const float beat = 0.75f + 0.25f * std::sin(kTwoPi * 3 * t);
    return beat * (std::sin(kTwoPi * 55 * t) + 0.5f * std::sin(kTwoPi * 110 * t) +
                   0.2f * std::sin(kTwoPi * 167 * t));
  });
  normalize(out, 0.35f);
}

// Let go with a push: a falling whoosh and a thump.
void throwSound(std::vector<float>& out, int rate) {
  whoosh(out, rate, 0.45f, 2600, 400, 47);
  std::vector<float> body;
  thump(body, rate, 0.3f, 120, 50, 0.08f, 0.5f, 53);
  for (size_t i = 0; i < body.size() && i < out.size(); ++i) out[i] += 0.6f * body[i];
  normalize(out, 0.8f);
}

// Lifting off: a low push and a long rising rush of air.
void takeoff(std::vector<float>& out, int rate) {
  whoosh(out, rate, 0.9f, 200, 1800, 59);
  std::vector<float> body;
  thump(body, rate, 0.4f, 90, 40, 0.12f, 0.3f, 61);
  for (size_t i = 0; i < body.size() && i < out.size(); ++i) out[i] += body[i];
  normalize(out, 0.75f);
}

// Back on the ground: a heavy low thud with grit.
void landing(std::vector<float>& out, int rate) {
  thump(out, rate, 0.4f, 110, 35, 0.1f, 1.0f, 67);
  normalize(out, 0.85f);
}

// One step: a soft short tap, quiet.
void footstep(std::vector<float>& out, int rate) {
  thump(out, rate, 0.09f, 180, 80, 0.02f, 0.8f, 71);
  normalize(out, 0.35f);
}

// A car door: the latch's click, then the door's metal thunk.
void door(std::vector<float>& out, int rate) {
  Noise noise(73);
  LowPass lp;
  render(out, rate, 0.35f, [&](float t) {
    const float latch = noise.next() * std::exp(-t / 0.004f);
    const float shut =
        t < 0.06f ? 0.0f
                  : std::sin(kTwoPi * 95 * (t - 0.06f)) * envelope(t - 0.06f, 0.002f, 0.05f) +
                        0.6f * lp.run(noise.next(), 1200, rate) * std::exp(-(t - 0.06f) / 0.03f);
    return 0.5f * latch + shut;
  });
  normalize(out, 0.7f);
}

void swish(std::vector<float>& out, int rate) {
  Noise noise(17);
  LowPass lo, hi;
  const float length = 0.35f;
  render(out, rate, length, [&](float t) {
    const float u = t / length;
    const float centre = 600 + 2400 * u;  // the blade speeds past
    const float n = noise.next();
    // Subtracting a lower low-pass from a higher one leaves a band around centre: 360 to 900 Hz at
    // the start, 1800 to 4500 Hz at the end. Both filters must be fed the same sample n, or the
    // low part would not cancel.
    const float band = lo.run(n, centre * 1.5f, rate) - hi.run(n, centre * 0.6f, rate);
    // Half a sine period, squared below, is zero at both ends, so the swish swells and fades
    // without a click.
    const float shape = std::sin(3.14159265f * u);
    return band * shape * shape;
  });
  normalize(out, 0.5f);
}

void explosion(std::vector<float>& out, int rate) {
  Noise noise(19);
  LowPass lp, rumble;
  render(out, rate, 2.0f, [&](float t) {
    // The cutoff falls from 1250 Hz towards 150 Hz, turning the bright blast into a dull rumble.
    // The second filter follows at twice that cutoff to take off more of the hiss. The 50 Hz sine
    // has a fixed pitch, so it can use t directly.
    const float cutoff = 150 + 1100 * std::exp(-t / 0.25f);
    const float body = rumble.run(lp.run(noise.next(), cutoff, rate), cutoff * 2, rate);
    return 4 * body * envelope(t, 0.01f, 0.5f) +
           0.6f * std::sin(kTwoPi * 50 * t) * envelope(t, 0.01f, 0.3f);
  });
  normalize(out, 0.9f);
}

void gunshot(std::vector<float>& out, int rate) {
  Noise noise(23);
  LowPass crackLp, tailLp;
  render(out, rate, 0.4f, [&](float t) {
    const float n = noise.next();
    // Noise minus its own low-passed copy keeps what lies above roughly 800 Hz, which gives the
    // sharp crack. The tail filters the same sample the other way and lasts longer.
    const float crack = (n - crackLp.run(n, 800, rate)) * std::exp(-t / 0.015f);
    const float tail = tailLp.run(n, 900, rate) * envelope(t, 0.001f, 0.12f);
    return crack + 2.5f * tail;
  });
  normalize(out, 0.9f);
}

void scream(std::vector<float>& out, int rate) {
  LowPass lp;
  float phase = 0;
  const float length = 0.9f;
  render(out, rate, length, [&](float t) {
    const float u = t / length;
    // The pitch arches from 700 Hz to 875 Hz at mid-clip and back, with a 6 Hz vibrato of 40 Hz
    // either way.
    const float f = 700 * (1 + 0.25f * std::sin(3.14159265f * u)) + 40 * std::sin(kTwoPi * 6 * t);
    // Here phase counts cycles, not radians, so its fractional part gives the sawtooth directly,
    // running from -1 to 1 in each cycle.
    phase += f / rate;
    const float saw = 2 * (phase - std::floor(phase)) - 1;
    // Fades in over the first 0.05 s and out over the last 0.25 s, from t = 0.65 s, reaching zero
    // at the end.
    const float level = std::min(1.0f, t / 0.05f) * std::min(1.0f, (length - t) / 0.25f);
    return lp.run(saw, 2500, rate) * level;
  });
  normalize(out, 0.45f);
}

void crash(std::vector<float>& out, int rate) {
  Noise noise(29);
  LowPass lp;
  const float partials[] = {523, 1187, 1742, 2633, 3310};
  render(out, rate, 1.2f, [&](float t) {
    float metal = 0;
    // The partials are not multiples of one another (1187 / 523 is about 2.27), which makes the
    // ring metallic rather than musical. Adding p as a phase offset keeps them from all starting
    // at zero together.
    for (float p : partials) metal += std::sin(kTwoPi * p * t + p);
    return lp.run(noise.next(), 4000, rate) * envelope(t, 0.002f, 0.2f) +
           0.25f * metal * envelope(t, 0.002f, 0.4f);
  });
  normalize(out, 0.75f);
}

void siren(std::vector<float>& out, int rate) {
  float phase = 0;
  render(out, rate, 4.0f, [&](float t) {
    // The pitch goes from 650 Hz to 950 Hz and back every 2 s. It averages 800 Hz, so 4 s hold
    // about 3200 whole cycles and the end meets the start in both pitch and phase. Changing the
    // length or the range can break that match when the clip is looped.
    const float wail = 0.5f - 0.5f * std::cos(kTwoPi * t / 2.0f);  // two rises in the clip
    phase += kTwoPi * (650 + 300 * wail) / rate;
    return std::sin(phase) + 0.3f * std::tanh(3 * std::sin(phase));
  });
  normalize(out, 0.4f);
}

void death(std::vector<float>& out, int rate) {
  float phase = 0;
  render(out, rate, 1.5f, [&](float t) {
    // Falls from 440 Hz towards 110 Hz, passing about 231 Hz at 0.5 s. As in scream, phase is in
    // cycles.
    phase += (110 + 330 * std::exp(-t / 0.5f)) / rate;
    // A triangle wave: 1 at the start of a cycle, -1 halfway, and back to 1.
    const float tri = 4 * std::fabs(phase - std::floor(phase) - 0.5f) - 1;
    return tri * envelope(t, 0.01f, 0.6f) * (1 - 0.3f * std::sin(kTwoPi * 7 * t));
  });
  normalize(out, 0.5f);
}

// Adds a note into a looping buffer: its tail wraps to the start, so the loop is seamless.
void addNote(std::vector<float>& buf, int rate, float start, float length, float freq, float amp,
             float decay, float brightness) {
  // The buffer must already have its full size, because the index is taken modulo buf.size() and
  // an empty one would divide by zero. A note of 0.25 s starting 0.1 s before the end puts its
  // last 0.15 s at the beginning. Samples are added, so notes may overlap.
  const size_t first = static_cast<size_t>(start * rate);
  const size_t count = static_cast<size_t>(length * rate);
  LowPass lp;
  float phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const float t = float(i) / rate;
    phase += freq / rate;
    const float saw = 2 * (phase - std::floor(phase)) - 1;
    // The cutoff is a multiple of the note's own frequency, so brightness gives high and low notes
    // the same tone colour.
    const float tone = lp.run(saw, freq * brightness, rate);
    buf[(first + i) % buf.size()] += amp * tone * envelope(t, 0.005f, decay) * edges(t, length);
  }
}

void addDrum(std::vector<float>& buf, int rate, float start, float length, float freq,
             float noiseAmp, float amp, uint32_t seed) {
  Noise noise(seed);
  const size_t first = static_cast<size_t>(start * rate);
  const size_t count = static_cast<size_t>(length * rate);
  float phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const float t = float(i) / rate;
    // The pitch starts at three times freq and drops within a few hundredths of a second: 165 Hz
    // down to 55 Hz for the low drum. With freq 0 the phase stays at zero, leaving only the noise
    // part.
    phase += kTwoPi * freq * (1 + 2 * std::exp(-t / 0.02f)) / rate;
    const float v = std::sin(phase) * (1 - noiseAmp) + noise.next() * noiseAmp;
    buf[(first + i) % buf.size()] += amp * v * std::exp(-t / (length * 0.25f));
  }
}

// Eight bars in A minor at 120 beats a minute: bass, pad, arpeggio and drums, looping.
void music(std::vector<float>& out, int rate) {
  const float beat = 0.5f;
  const int bars = 8;
  // 8 * 4 * 0.5 = 16 s of silence. This must come before any note, since the helpers add into the
  // buffer and wrap at its size.
  out.assign(static_cast<size_t>(bars * 4 * beat * rate), 0.0f);
  const float roots[] = {110.0f, 87.31f, 130.81f, 98.0f};       // A, F, C, G
  const float thirds[] = {1.1892f, 1.2599f, 1.2599f, 1.2599f};  // minor for A, major otherwise
  for (int bar = 0; bar < bars; ++bar) {
    const int c = bar % 4;
    const float barStart = bar * 4 * beat;
    // Root an octave up, third and fifth. For A that is 220, about 261.6 and 330 Hz. The four
    // chords run twice in the eight bars.
    const float chord[] = {roots[c] * 2, roots[c] * 2 * thirds[c], roots[c] * 3};
    for (float f : chord) addNote(out, rate, barStart, 4 * beat, f, 0.08f, 3.0f, 2.0f);
    // Eight half-beat steps: bass two octaves below the chord's root, an arpeggio cycling through
    // the chord an octave above it, and a short noise tick.
    for (int b = 0; b < 8; ++b) {
      addNote(out, rate, barStart + b * beat / 2, beat / 2, roots[c] / 2, 0.35f, 0.15f, 4.0f);
      addNote(out, rate, barStart + b * beat / 2, beat / 2, chord[b % 3] * 2, 0.12f, 0.12f, 6.0f);
      addDrum(out, rate, barStart + b * beat / 2, 0.05f, 0, 1.0f, 0.05f, 31 + b);
    }
    for (int b = 0; b < 4; ++b) {
      // The low drum falls on the first and third beats, the noisier one on the second and fourth.
      // Seeding the latter with the bar number varies its noise from bar to bar.
      if (b % 2 == 0) addDrum(out, rate, barStart + b * beat, 0.3f, 55, 0.05f, 0.6f, 37);
      if (b % 2 == 1) addDrum(out, rate, barStart + b * beat, 0.2f, 180, 0.7f, 0.35f, 41 + bar);
    }
  }
  // Scaled once after all layers are mixed, which keeps their balance.
  normalize(out, 0.7f);
}

// A soft bell: a sine with a quieter octave, struck and dying away, wrapping round the loop.
void addBell(std::vector<float>& buf, int rate, float start, float freq, float amp) {
  const size_t first = static_cast<size_t>(start * rate);
  const size_t count = static_cast<size_t>(1.5f * rate);
  for (size_t i = 0; i < count; ++i) {
    const float t = float(i) / rate;
    const float v = std::sin(kTwoPi * freq * t) + 0.3f * std::sin(kTwoPi * 2 * freq * t);
    buf[(first + i) % buf.size()] += amp * v * envelope(t, 0.003f, 0.35f) * edges(t, 1.5f);
  }
}

// The loading screen's loop: eight slow seconds of a soft pad (A minor, then F) under a bell
// that climbs the chord once a second. Quieter and calmer than the menu music that follows.
void loading(std::vector<float>& out, int rate) {
  const float bar = 4.0f;
  out.assign(static_cast<size_t>(2 * bar * rate), 0.0f);
  const float roots[] = {110.0f, 87.31f};
  const float thirds[] = {1.1892f, 1.2599f};
  for (int b = 0; b < 2; ++b) {
    const float chord[] = {roots[b] * 2, roots[b] * 2 * thirds[b], roots[b] * 3};
    for (float f : chord) addNote(out, rate, b * bar, bar, f, 0.1f, 6.0f, 1.5f);
    addNote(out, rate, b * bar, bar, roots[b], 0.2f, 6.0f, 1.2f);
    for (int i = 0; i < 4; ++i) addBell(out, rate, b * bar + i, chord[i % 3] * 2, 0.12f);
  }
  normalize(out, 0.45f);
}

std::vector<engine::NamedSoundRecipe> gameSounds() {
  return {{"click", click},     {"punch", punch},         {"swish", swish},
          {"hit", hit},         {"explosion", explosion}, {"gunshot", gunshot},
          {"scream", scream},   {"crash", crash},         {"siren", siren},
          {"death", death},     {"music", music},         {"seize", seize},
          {"hum", hum},         {"throw", throwSound},    {"takeoff", takeoff},
          {"landing", landing}, {"footstep", footstep},   {"door", door},
          {"loading", loading}};
}

}  // namespace

// Must stay in this source file, because gameSounds is in the unnamed namespace and cannot be
// reached from another one.
SKY_SOUND_RECIPES(gameSounds)
