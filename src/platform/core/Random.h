#pragma once
// The game's random numbers: one generator seeded from --seed, so a headless
// run with the same seed and time step repeats exactly.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void reseed(uint64_t seed) { gen_.seed(seed); }
  // Uniform in [min, max] for floats.
  float range(float min, float max) {
    return min + (max - min) * static_cast<float>(gen_() >> 11) * (1.0f / 9007199254740992.0f);
  }
  // Uniform in [min, max) for integers; min when the range is empty.
  int range(int min, int max) {
    if (max <= min) return min;
    return min + static_cast<int>(gen_() % static_cast<uint64_t>(max - min));
  }
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
