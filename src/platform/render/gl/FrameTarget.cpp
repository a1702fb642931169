/*
 * Carries a frame from the scene's framebuffer to the window through up to three framebuffers
 * built by resize. One sample at full size needs only fbo_; a multisampled or smaller scene gets
 * sceneFbo_, and one that is both also gets midFbo_. The calls go resize, beginScene, finishScene,
 * showOn, since finishScene records in finished_ which framebuffer showOn must copy. release sets
 * finished_ back to 0, so a scene must be drawn and finished again after a rebuild.
 */
#include "platform/render/gl/FrameTarget.h"

namespace engine {

FrameTarget::~FrameTarget() {
  release();
}

// Zeroing the names makes a second call harmless and lets 0 mean "not made" in the checks of
// beginScene and finishScene.
void FrameTarget::release() {
  for (GLuint* f : {&sceneFbo_, &midFbo_, &fbo_})
    if (*f) glDeleteFramebuffers(1, f);
  for (GLuint* r : {&sceneColor_, &sceneDepth_, &midColor_, &midDepth_, &color_, &depth_})
    if (*r) glDeleteRenderbuffers(1, r);
  sceneFbo_ = midFbo_ = fbo_ = finished_ = 0;
  sceneColor_ = sceneDepth_ = midColor_ = midDepth_ = color_ = depth_ = 0;
}

// Overwrites the three names without deleting what they held, so release must run first. Colour
// and depth get the same size and sample count, as a complete framebuffer needs.
void FrameTarget::attach(GLuint& fbo, GLuint& color, GLuint& depth, glm::ivec2 size, int samples) {
  auto storage = [&](GLuint& rb, GLenum format) {
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 1)
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    else
      glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
  };
  storage(color, GL_RGBA8);
  storage(depth, GL_DEPTH24_STENCIL8);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
}

void FrameTarget::resize(glm::ivec2 pixels, glm::ivec2 scene, int samples) {
  // The lower bound comes first so that the clamp below has a valid range: a 0x0 window gives a
  // 1x1 image and a 1x1 scene.
  pixels = glm::max(pixels, glm::ivec2(1));
  scene = glm::clamp(scene, glm::ivec2(1), pixels);
  samples = std::max(1, samples);
  if (pixels == size_ && scene == scene_ && samples == samples_ && fbo_) return;
  release();
  size_ = pixels;
  scene_ = scene;
  samples_ = samples;
  attach(fbo_, color_, depth_, size_, 1);
  // A 960x540 scene in a 1920x1080 image with 4 samples makes all three framebuffers; with 1
  // sample midFbo_ is left out.
  if (samples_ > 1 || scene_ != size_)
    attach(sceneFbo_, sceneColor_, sceneDepth_, scene_, samples_);
  if (samples_ > 1 && scene_ != size_) attach(midFbo_, midColor_, midDepth_, scene_, 1);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::beginScene() {
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_ ? sceneFbo_ : fbo_);
  glViewport(0, 0, scene_.x, scene_.y);
}

void FrameTarget::finishScene() {
  finished_ = sceneFbo_ ? sceneFbo_ : fbo_;
  if (samples_ <= 1) return;
  // A multisampled resolve cannot scale: resolve at the scene's size first.
  finished_ = midFbo_ ? midFbo_ : fbo_;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, finished_);
  glBlitFramebuffer(0, 0, scene_.x, scene_.y, 0, 0, scene_.x, scene_.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
}

void FrameTarget::showOn(GLuint target) {
  // When the scene was finished in fbo_ and image() is the target, it is already in place, and
  // copying a framebuffer onto itself is undefined.
  if (finished_ != target) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, finished_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, scene_.x, scene_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      scene_ == size_ ? GL_NEAREST : GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, size_.x, size_.y);
}

// Returns what fbo_ holds, so a scaled scene must first be put there with showOn(image()).
std::vector<uint8_t> FrameTarget::read() const {
  std::vector<uint8_t> pixels(static_cast<size_t>(size_.x) * size_.y * 4);
  if (!fbo_) return {};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom to top.
  const size_t row = static_cast<size_t>(size_.x) * 4;
  // Swaps row y with row height - 1 - y. With 5 rows, 0 and 1 trade places with 4 and 3, and the
  // middle row stays.
  for (int y = 0; y < size_.y / 2; ++y)
    std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                     pixels.end() - (y + 1) * row);
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the screen is opaque
  return pixels;
}

}  // namespace engine
