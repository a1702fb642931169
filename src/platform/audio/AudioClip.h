#pragma once
// A sound in memory: mono samples in [-1, 1] at a fixed rate.

#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 48000;
  std::vector<float> samples;

  float duration() const { return sampleRate > 0 ? samples.size() / float(sampleRate) : 0.0f; }
};

}  // namespace engine
