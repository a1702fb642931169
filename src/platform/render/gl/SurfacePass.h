#pragma once
// Draws the sun's shadow map, the lit, fogged surfaces and the sky. Surfaces
// are drawn by one program per surface kind (plain, patterned, unlit), each
// built with and without shadows, so no fragment asks a uniform what to do.

#include <string>
#include <vector>

#include "platform/render/gl/FrameData.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/InstanceBatcher.h"
#include "platform/render/gl/ShadowMap.h"
#include "platform/render/gl/StaticBatcher.h"

namespace engine {

class SurfacePass {
 public:
  bool init(std::string* error);
  // Shadow map size and filter taps; rebuilds what changed. Needed once before drawing.
  bool configure(int shadowResolution, int shadowTaps, std::string* error);

  // Aims the shadow map around the view; the returned view culls its casters.
  FrameView aimShadows(const FrameView& view, const FrameLighting& lighting, float radius);
  void drawShadows(const std::vector<const StaticBatch*>& batches, const InstanceBatcher& moving,
                   RenderStats& stats);
  void drawSurfaces(const std::vector<const StaticBatch*>& batches, const InstanceBatcher& moving,
                    const FrameView& view, const FrameLighting& lighting, float fogEnd,
                    RenderStats& stats);
  // After the surfaces: fills only what they left uncovered.
  void drawSky(const FrameView& view, const FrameLighting& lighting, RenderStats& stats);

 private:
  struct Variant {
    GlProgram program;
    bool shadowed = false;
  };
  Variant& variant(SurfaceKind kind, bool shadowed);
  void beginVariant(Variant& v, const FrameView& view, const FrameLighting& lighting, float fogEnd);
  void setLights(GlProgram& p, const FrameLighting& lighting, const Vec3& lo, const Vec3& hi);

  Variant variants_[kSurfaceKinds][2];
  GlProgram shadow_, sky_;
  std::unique_ptr<ShadowMap> shadowMap_;
  int shadowTaps_ = 0;
  GLuint emptyVao_ = 0;
  bool shadowsDrawn_ = false;
};

}  // namespace engine
