#pragma once
// Draws the registered overlay sources' 2D triangles over the scene, in
// registration order, alpha-blended, from one buffer. Textures are uploaded
// when first seen or when their version changes, and freed once no draw uses
// them. The last frame's triangles are kept, so they can be drawn again (into
// a screenshot) exactly as they were.

#include <map>
#include <string>

#include "platform/render/Overlay.h"
#include "platform/render/gl/FrameData.h"
#include "platform/render/gl/GlProgram.h"

namespace engine {

class OverlayPass {
 public:
  ~OverlayPass();
  bool init(std::string* error);
  // `windowSize` in window units (what sources lay out in); `pixels` the framebuffer.
  void draw(Vec2 windowSize, glm::ivec2 pixels, RenderStats& stats);
  // Draws the last frame's triangles again into the bound framebuffer.
  void drawAgain(Vec2 windowSize, glm::ivec2 pixels);

 private:
  struct CachedTexture {
    GLuint id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
    bool used = false;
  };
  GLuint textureFor(const OverlayTexture* texture);
  // Draws what `shown_` and `kept_` hold.
  void drawKept(Vec2 windowSize, glm::ivec2 pixels, RenderStats& stats);

  struct KeptDraw {
    GLuint texture;
    uint32_t firstVertex, vertexCount;
  };

  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  OverlayList list_;
  std::vector<OverlayVertex> shown_;
  std::vector<KeptDraw> kept_;
  std::map<const OverlayTexture*, CachedTexture> textures_;
};

}  // namespace engine
