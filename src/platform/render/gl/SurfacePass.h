#pragma once
// Draws the sun's shadow map, the lit, fogged surfaces and the sky. Surfaces
// are drawn by one program per surface kind (plain, patterned, unlit), each
// built with and without shadows and for each count of point lights
// (shaders::kPointLightCounts: none for the draws they do not reach), so no
// fragment asks a uniform what to do. The cheap form
// lights per vertex and leaves only shadows, patterns and fog to the pixels.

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
  // Shadow map size, filter taps and the cheap per-vertex lighting; rebuilds what
  // changed. Needed once before drawing.
  bool configure(int shadowResolution, int shadowTaps, bool vertexLighting, std::string* error);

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
    int pointLights = 0;  // the lights it is built for
    bool begun = false;   // this frame's uniforms are set
  };
  // The point lights that reach one draw.
  struct DrawLights {
    int count = 0;
    Vec4 positionRange[shaders::kMaxPointLights];
    Vec3 color[shaders::kMaxPointLights];
  };
  Variant& variant(SurfaceKind kind, bool shadowed, int pointLights);
  void beginVariant(Variant& v, const FrameView& view, const FrameLighting& lighting, float fogEnd);
  static void lightsFor(const FrameLighting& lighting, const Vec3& lo, const Vec3& hi,
                        DrawLights& out);
  // Uses the program for `kind` and the lights reaching the box (none unless
  // `mayBeLit`), setting it up if needed.
  void useFor(SurfaceKind kind, bool shadowed, const FrameView& view, const FrameLighting& lighting,
              float fogEnd, bool mayBeLit, const Vec3& lo, const Vec3& hi);

  // [kind][shadowed][point-light count, shaders::kPointLightCounts]
  Variant variants_[kSurfaceKinds][2][shaders::kPointLightVariants];
  GlProgram shadow_, sky_;
  // Drawn in turns: one this frame while the surfaces read the other (see drawSurfaces).
  std::unique_ptr<ShadowMap> shadowMaps_[2];
  int drawing_ = 0;
  bool previousShadows_ = false;  // the other map holds the frame before's shadows
  const ShadowMap* sampled_ = nullptr;
  int shadowTaps_ = 0;
  bool vertexLighting_ = false;
  Variant* current_ = nullptr;
  GLuint emptyVao_ = 0;
  bool shadowsDrawn_ = false;
};

}  // namespace engine
