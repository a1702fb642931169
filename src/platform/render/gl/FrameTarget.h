#pragma once
// Where a frame is drawn: a multisampled colour and depth target, resolved
// into a plain image that the overlay is drawn on, that screenshots read and
// that is finally copied to the window.

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // (Re)creates the targets when the size changes.
  void resize(glm::ivec2 pixels, int samples);
  // Binds the multisampled target for the 3D scene.
  void beginScene();
  // Resolves the scene and binds the plain image for the overlay.
  void resolve();
  // Copies the image to the window's framebuffer.
  void present();
  // The image's pixels, top row first, RGBA.
  std::vector<uint8_t> read() const;
  glm::ivec2 size() const { return size_; }

 private:
  void release();

  glm::ivec2 size_{0};
  int samples_ = 0;
  GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
  GLuint fbo_ = 0, color_ = 0;
};

}  // namespace engine
