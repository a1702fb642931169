/*
 * Keeps a depth texture seen from the sun, and the matrix that takes world points into it. The
 * constructor allocates both GL objects once, aim() replaces only the matrix, and begin() clears
 * the texture for a new pass. begin() leaves its framebuffer and viewport set, so the caller must
 * restore its own.
 */
#include "platform/render/gl/ShadowMap.h"
#include <algorithm>

namespace engine {

ShadowMap::ShadowMap(int resolution) : resolution_(resolution) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution_, resolution_, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A lookup returns the outcome of a depth comparison, which linear filtering can blend between
  // texels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);  // GLES has no glDrawBuffer
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &texture_);
}

void ShadowMap::aim(const Vec3& towardsSun, const Vec3& focus, float radius) {
  const Vec3 up = std::abs(towardsSun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // Looking from the origin makes this a pure rotation, so the texel grid stays put while the
  // focus moves.
  Mat4 view = glm::lookAt(Vec3(0), -towardsSun, up);
  // Snap the focus to whole texels in light space.
  const float texel = 2 * radius / static_cast<float>(resolution_);
  Vec3 centre = Vec3(view * Vec4(focus, 1));
  // With radius 64 and resolution 2048 a texel is 0.0625, so x = 10.03 snaps to 10.0.
  centre.x = std::floor(centre.x / texel) * texel;
  centre.y = std::floor(centre.y / texel) * texel;
  // Casters may stand well towards the sun (tall towers); behind the shadowed
  // area nothing matters.
  const float towardsSunRange = std::max(radius * 2.5f, 100.0f);
  // The view looks down negative z, hence the negated centre.z in the near and far distances.
  const Mat4 projection =
      glm::ortho(centre.x - radius, centre.x + radius, centre.y - radius, centre.y + radius,
                 -centre.z - towardsSunRange, -centre.z + radius);
  viewProjection_ = projection * view;
}

void ShadowMap::begin() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, resolution_, resolution_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine
