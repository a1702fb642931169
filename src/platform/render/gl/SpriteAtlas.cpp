/*
 * Paints the particle sprites into one RGBA buffer on the CPU, without any GL calls.
 * paintSpriteAtlas walks the row of cells pixel by pixel, maps each pixel to -1..1 within its cell
 * and asks cellAlpha for the opacity there. The noise that roughens the smoke cell comes from a
 * fixed hash, so repeated calls paint the same image.
 */
#include "platform/render/gl/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Cheap value noise for the smoke puff.
float noise(float x, float y) {
  auto hash = [](int i, int j) {
    // Unsigned arithmetic wraps by definition, so negative lattice points hash without overflow
    // trouble.
    uint32_t h = static_cast<uint32_t>(i) * 374761393u + static_cast<uint32_t>(j) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xffff) / 65535.0f;
  };
  const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
  const float fx = x - i, fy = y - j;
  const float a = hash(i, j), b = hash(i + 1, j), c = hash(i, j + 1), d = hash(i + 1, j + 1);
  const float u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
  // Blends the four corners: at u = v = 1 the terms cancel down to d, so neighbouring squares meet
  // without a seam.
  return a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v;
}

float cellAlpha(int cell, float x, float y) {
  const float r = std::sqrt(x * x + y * y);  // 0 at the centre, 1 at the edge
  switch (cell) {
    case 0:  // soft dot
      return std::pow(std::max(0.0f, 1 - r * r), 2.0f);
    case 1: {  // spark: a thin hot streak along X
      const float along = std::max(0.0f, 1 - x * x);
      const float across = std::exp(-y * y * 40);
      return along * across;
    }
    case 2: {  // smoke puff: a lumpy soft disc
      const float n = 0.6f * noise(x * 3 + 7, y * 3 + 3) + 0.4f * noise(x * 7 + 1, y * 7 + 5);
      return std::max(0.0f, 1 - r * r) * smooth(0.15f, 0.75f, n + 0.35f * (1 - r));
    }
    default: {  // ring
      const float d = std::abs(r - 0.78f);
      // At r = 0.78 the ring gives 1 and the inner glow adds 0.033, which is why the caller clamps
      // before converting to a byte.
      return std::exp(-d * d * 260) + 0.15f * std::max(0.0f, 1 - r) * (r < 0.8f ? 1.0f : 0.0f);
    }
  }
}

}  // namespace

std::vector<uint8_t> paintSpriteAtlas() {
  const int width = kSpriteCells * kSpriteCellSize;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * kSpriteCellSize * 4);
  for (int py = 0; py < kSpriteCellSize; ++py)
    for (int px = 0; px < width; ++px) {
      const int cell = px / kSpriteCellSize;
      // Sampling at pixel centres runs from about -0.984 at column 0 to 0.984 at column 63,
      // symmetric about the middle.
      const float x = ((px % kSpriteCellSize) + 0.5f) / kSpriteCellSize * 2 - 1;
      const float y = (py + 0.5f) / kSpriteCellSize * 2 - 1;
      const float a = std::clamp(cellAlpha(cell, x, y), 0.0f, 1.0f);
      uint8_t* p = &pixels[(static_cast<size_t>(py) * width + px) * 4];
      const uint8_t shade = cell == 2 ? static_cast<uint8_t>(200 + 55 * noise(x * 5, y * 5)) : 255;
      p[0] = p[1] = p[2] = shade;
      p[3] = static_cast<uint8_t>(a * 255 + 0.5f);
    }
  return pixels;
}

}  // namespace engine
