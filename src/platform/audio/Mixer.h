#pragma once
// Adds playing voices into a stereo buffer. Runs on the main thread; the device
// only receives finished blocks.

#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

// One sound being played: where it is in its clip and how loud each side is.
struct Voice {
  const AudioClip* clip = nullptr;
  double position = 0;  // in clip samples
  float pitch = 1;
  float gainLeft = 0;
  float gainRight = 0;
  bool loop = false;
  bool playing = false;
};

class Mixer {
 public:
  explicit Mixer(int sampleRate) : sampleRate_(sampleRate) {}
  int sampleRate() const { return sampleRate_; }

  // Writes `frames` stereo frames (interleaved left, right) into `out`: the sum of
  // every playing voice, clamped to [-1, 1]. Advances the voices; a voice that
  // reaches the end of its clip stops unless it loops.
  void mix(const std::vector<Voice*>& voices, float* out, int frames) const;

 private:
  int sampleRate_;
};

}  // namespace engine
