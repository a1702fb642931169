#pragma once
// The sun's shadow map: a depth texture rendered from the sun over a square
// area around the camera, snapped to whole texels so shadows do not shimmer
// as the camera moves.

#include <epoxy/gl.h>

#include "platform/core/Math.h"

namespace engine {

class ShadowMap {
 public:
  explicit ShadowMap(int resolution = 2048);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Aims the map: `towardsSun` (unit), centred near `focus`, covering `radius` metres.
  void aim(const Vec3& towardsSun, const Vec3& focus, float radius);
  const Mat4& viewProjection() const { return viewProjection_; }

  // Binds the map as the render target (and clears it).
  void begin();
  GLuint texture() const { return texture_; }
  int resolution() const { return resolution_; }

 private:
  int resolution_;
  GLuint fbo_ = 0, texture_ = 0;
  Mat4 viewProjection_{1};
};

}  // namespace engine
