#pragma once
// GLSL sources of the renderer's programs, written in the common part of GLSL
// 3.30 core and GLSL ES 3.00; GlProgram puts the back-end's version line first.

namespace engine::shaders {

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

inline constexpr int kMaxPointLights = 8;
// The point-light counts the surface programs are built for (none, then each
// count up to the most); a draw reached by n lights uses the first count of at
// least n, the slots left over holding lights that give none.
inline constexpr int kPointLightCounts[] = {0, 1, 2, 4, kMaxPointLights};
inline constexpr int kPointLightVariants = 5;
// Which of kPointLightCounts serves `lights` lights (at most kMaxPointLights).
constexpr int pointLightVariant(int lights) {
  int v = 0;
  while (kPointLightCounts[v] < lights) ++v;
  return v;
}
// Columns and rows of the sky's grid: fine enough that its gradient, worked out
// at the corners, follows the curve near the horizon.
inline constexpr int kSkyColumns = 16;
inline constexpr int kSkyRows = 24;

}  // namespace engine::shaders
