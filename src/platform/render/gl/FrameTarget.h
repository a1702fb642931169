#pragma once
// Where a frame is drawn: the scene target (multisampled or not, at the render
// scale's share of the window's pixels), resolved and scaled straight onto the
// window, where the overlay is drawn over it. Screenshots compose the same
// frame once more in a full-size image of their own and read that.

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

  // (Re)creates the targets when a size or the samples change. `scene` is at
  // most `pixels`; `samples` 1 draws without anti-aliasing.
  void resize(glm::ivec2 pixels, glm::ivec2 scene, int samples);
  // Binds the scene target for the 3D scene.
  void beginScene();
  // Resolves a multisampled scene (still at the scene's size).
  void finishScene();
  // Shows the finished scene on framebuffer `target` (0: the window; image():
  // the screenshot image) at full size and binds it for the overlay.
  void showOn(GLuint target);
  GLuint image() const { return fbo_; }
  // The image's pixels, top row first, RGBA.
  std::vector<uint8_t> read() const;
  glm::ivec2 size() const { return size_; }
  glm::ivec2 sceneSize() const { return scene_; }

 private:
  void release();
  static void attach(GLuint& fbo, GLuint& color, GLuint& depth, glm::ivec2 size, int samples);

  glm::ivec2 size_{0}, scene_{0};
  int samples_ = 0;
  // The scene's own target: when multisampled or smaller than the image.
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  // A multisampled scene smaller than the image resolves here before scaling.
  GLuint midFbo_ = 0, midColor_ = 0, midDepth_ = 0;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  GLuint finished_ = 0;  // the single-sampled framebuffer holding the scene
};

}  // namespace engine
