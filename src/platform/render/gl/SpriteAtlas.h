#pragma once
// The particle sprites, painted in code: one row of square cells (soft dot,
// spark, smoke puff, ring), white with the shape in alpha.

#include <cstdint>
#include <vector>

namespace engine {

inline constexpr int kSpriteCells = 4;
inline constexpr int kSpriteCellSize = 64;

// RGBA pixels, kSpriteCells * kSpriteCellSize wide and kSpriteCellSize tall.
std::vector<uint8_t> paintSpriteAtlas();

}  // namespace engine
