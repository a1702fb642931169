/*
 * Shifts stb_perlin noise, sampled at z = 0, to centre on 0.5.
 */
#include "platform/core/Noise.h"

#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>

namespace engine {

float perlinNoise(float x, float y) {
  return 0.5f + 0.5f * stb_perlin_noise3(x, y, 0, 0, 0, 0);
}

}  // namespace engine
