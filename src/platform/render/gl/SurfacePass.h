#pragma once
// Draws the sky, the sun's shadow map and the lit, fogged surfaces of meshes.

#include <string>
#include <vector>

#include "platform/render/gl/FrameData.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/ShadowMap.h"
#include "platform/render/gl/StaticBatcher.h"

namespace engine {

class SurfacePass {
 public:
  bool init(std::string* error);
  void drawShadows(const std::vector<DrawItem>& items, const std::vector<StaticBatch>& batches,
                   const FrameView& view, FrameLighting& lighting, RenderStats& stats);
  void drawSky(const FrameView& view, const FrameLighting& lighting, RenderStats& stats);
  void drawSurfaces(const std::vector<DrawItem>& items, const std::vector<StaticBatch>& batches,
                    const FrameView& view, const FrameLighting& lighting, RenderStats& stats);

 private:
  void setMaterial(const Material& m);

  GlProgram surface_, shadow_, sky_;
  std::unique_ptr<ShadowMap> shadowMap_;
  GLuint emptyVao_ = 0;
};

}  // namespace engine
