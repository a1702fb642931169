#pragma once
// Smooth two-dimensional Perlin noise, in about [0, 1] (0.5 at the lattice
// points): the same input always gives the same value.

namespace engine {

float perlinNoise(float x, float y);

}  // namespace engine
