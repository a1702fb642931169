/*
 * Draws the sun's shadow map, the lit surfaces and the sky, using surface programs compiled per
 * kind, shadow use and point-light count. After init() and configure(), a shadowed frame calls
 * aimShadows(), then drawShadows(), then drawSurfaces(). Two shadow maps alternate: drawShadows()
 * fills the one at drawing_, and drawSurfaces() normally samples the other, then swaps them. The
 * caller must bind its own framebuffer and viewport after drawShadows(), as nothing here restores
 * them.
 */
#include "platform/render/gl/SurfacePass.h"

namespace engine {
namespace {

// The defines go in front of both shader stages, so the two agree. Patterned with shadows, 4 taps
// and 2 lights yields PATTERNED, SHADOWS, SHADOW_TAPS 4 and POINT_LIGHTS 2. Unlit returns early
// because it takes no lighting options.
std::string header(SurfaceKind kind, bool shadowed, int taps, int pointLights,
                   bool vertexLighting) {
  std::string h;
  if (kind == SurfaceKind::Patterned) h += "#define PATTERNED\n";
  if (kind == SurfaceKind::Unlit) return h + "#define UNLIT\n";
  if (shadowed) h += "#define SHADOWS\n#define SHADOW_TAPS " + std::to_string(taps) + "\n";
  if (pointLights > 0) h += "#define POINT_LIGHTS " + std::to_string(pointLights) + "\n";
  if (vertexLighting) h += "#define VERTEX_LIGHTING\n";
  return h;
}

// Draw order: patterned (the walls and roads that hide most), plain, unlit.
constexpr SurfaceKind kOrder[] = {SurfaceKind::Patterned, SurfaceKind::Plain, SurfaceKind::Unlit};

}  // namespace

bool SurfacePass::init(std::string* error) {
  if (!shadow_.build(shaders::kShadowVertex, shaders::kShadowFragment, error)) return false;
  if (!sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
  // A core profile needs a vertex array bound for every draw, even one that reads no attributes,
  // as the sky's does.
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

bool SurfacePass::configure(int shadowResolution, int shadowTaps, bool vertexLighting,
                            std::string* error) {
  if (!shadowMaps_[0] || shadowMaps_[0]->resolution() != shadowResolution) {
    for (auto& map : shadowMaps_) map = std::make_unique<ShadowMap>(shadowResolution);
    // The new maps hold no earlier frame, so the next shadowed frame must sample the map it has
    // just drawn.
    previousShadows_ = false;
  }
  // Only these two settings are compiled into the programs; a new resolution reaches them as a
  // uniform.
  if (shadowTaps == shadowTaps_ && vertexLighting == vertexLighting_) return true;
  shadowTaps_ = shadowTaps;
  vertexLighting_ = vertexLighting;
  for (int k = 0; k < kSurfaceKinds; ++k)
    for (int s = 0; s < 2; ++s)
      for (int p = 0; p < shaders::kPointLightVariants; ++p) {
        const SurfaceKind kind = static_cast<SurfaceKind>(k);
        Variant& v = variants_[k][s][p];
        v.shadowed = s == 1 && kind != SurfaceKind::Unlit;
        v.pointLights = shaders::kPointLightCounts[p];
        // Plain and patterned take 2 x 5 programs each, which with the unlit one makes 21.
        if (kind == SurfaceKind::Unlit && (s == 1 || p > 0)) continue;  // one unlit program
        const std::string h = header(kind, v.shadowed, shadowTaps, v.pointLights, vertexLighting);
        if (!v.program.build((h + shaders::kSurfaceVertex).c_str(),
                             (h + shaders::kSurfaceFragment).c_str(), error))
          return false;
      }
  return true;
}

// Rounds the light count up to a compiled one: 3 lights use the program with 4 slots. Unlit
// requests go to the one slot configure() builds, whatever the other arguments.
SurfacePass::Variant& SurfacePass::variant(SurfaceKind kind, bool shadowed, int pointLights) {
  if (kind == SurfaceKind::Unlit) return variants_[static_cast<int>(kind)][0][0];
  return variants_[static_cast<int>(kind)][shadowed ? 1 : 0]
                  [shaders::pointLightVariant(pointLights)];
}

FrameView SurfacePass::aimShadows(const FrameView& view, const FrameLighting& lighting,
                                  float radius) {
  // Centre the shadowed area a little ahead of the camera, where the eye looks;
  // from high up, where the view's centre meets the ground.
  Vec3 focus = view.position + view.forward * (radius * 0.6f);
  // The ray to the ground is as long as height over downward slope: at height 40 with forward.y =
  // -0.5 it is 80. The slope test keeps the divisor away from zero, and the cap of four radii
  // limits shallow views.
  if (view.position.y > radius * 0.5f && view.forward.y < -0.05f)
    focus = view.position + view.forward * std::min(view.position.y / -view.forward.y, radius * 4);
  ShadowMap& map = *shadowMaps_[drawing_];
  map.aim(lighting.towardsSun, focus, radius);
  FrameView shadowView;
  shadowView.viewProjection = map.viewProjection();
  // This is the camera's position, not the sun's; only the matrix comes from the light.
  shadowView.position = view.position;
  shadowView.setFrustum();
  return shadowView;
}

void SurfacePass::drawShadows(const std::vector<const StaticBatch*>& batches,
                              const InstanceBatcher& moving, RenderStats& stats) {
  ShadowMap& map = *shadowMaps_[drawing_];
  map.begin();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Both sides of a surface cast, so open or single-sided shapes still block the sun.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths slightly away from the sun, so that a lit surface does not shadow itself
  // through rounding.
  glPolygonOffset(1.5f, 2.0f);
  shadow_.use();
  shadow_.set("uLightViewProjection", map.viewProjection());
  // Static vertices are already in world space and need no placement of their own.
  setWorldSpacePlacement();
  for (const StaticBatch* b : batches) {
    b->mesh->draw(b->casters.first, b->casters.count);
    ++stats.shadowDrawCalls;
    stats.shadowTriangles += b->casters.count / 3;
  }
  for (const InstanceRun& run : moving.runs()) {
    moving.draw(run);
    ++stats.shadowDrawCalls;
    stats.shadowTriangles += static_cast<int64_t>(run.indexCount / 3) * run.instances;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Adds the whole running shadow totals, so stats must start the frame at zero and this must run
  // once per frame.
  stats.drawCalls += stats.shadowDrawCalls;
  stats.triangles += stats.shadowTriangles;
  shadowsDrawn_ = true;
}

void SurfacePass::beginVariant(Variant& v, const FrameView& view, const FrameLighting& lighting,
                               float fogEnd) {
  GlProgram& p = v.program;
  p.use();
  p.set("uViewProjection", view.viewProjection);
  // Matrix and texture must come from the same map; with this frame's newer aim, last frame's
  // depths would be looked up in the wrong place.
  p.set("uLightViewProjection", sampled_->viewProjection());
  p.set("uSunDirection", lighting.towardsSun);
  p.set("uSunColor", lighting.sunColor);
  p.set("uSkyAmbient", lighting.skyAmbient);
  p.set("uGroundAmbient", lighting.groundAmbient);
  p.set("uCameraPosition", view.position);
  p.set("uFogColor", lighting.horizonColor);
  p.set("uFogDensity", lighting.fogDensity);
  p.set("uFogEnd", fogEnd);
  if (v.shadowed) {
    p.set("uShadowTexel", 1.0f / static_cast<float>(sampled_->resolution()));
    p.set("uShadowMap", 0);
  }
}

// Gathers the lights that reach the box, then fills up to the program's slot count. With 3
// reaching lights the program has 4 slots, so one black light is added.
void SurfacePass::lightsFor(const FrameLighting& lighting, const Vec3& lo, const Vec3& hi,
                            DrawLights& out) {
  out.count = 0;
  for (int i = 0; i < lighting.pointCount; ++i) {
    if (!pointLightReaches(lighting.pointPositionRange[i], lo, hi)) continue;
    out.positionRange[out.count] = lighting.pointPositionRange[i];
    out.color[out.count++] = lighting.pointColor[i];
  }
  // The program's slots left over: black, out of reach.
  const int slots = shaders::kPointLightCounts[shaders::pointLightVariant(out.count)];
  for (int i = out.count; i < slots; ++i) {
    out.positionRange[i] = Vec4(0, 0, 0, 1);
    out.color[i] = Vec3(0);
  }
}

// Selects the program for one draw and uploads as little as it can. Frame-wide uniforms are set on
// a program's first use, since GL keeps them per program; later switches only rebind it. Lights
// depend on the box, so they are sent for every draw that has slots.
void SurfacePass::useFor(SurfaceKind kind, bool shadowed, const FrameView& view,
                         const FrameLighting& lighting, float fogEnd, bool mayBeLit, const Vec3& lo,
                         const Vec3& hi) {
  DrawLights lights;
  if (kind != SurfaceKind::Unlit && mayBeLit) lightsFor(lighting, lo, hi, lights);
  Variant& v = variant(kind, shadowed, lights.count);
  if (!v.begun) {
    beginVariant(v, view, lighting, fogEnd);
    v.begun = true;
  } else if (current_ != &v) {
    v.program.use();
  }
  current_ = &v;
  if (v.pointLights == 0) return;
  // Sends every slot, padding included, so no light from the previous draw lingers in the program.
  glUniform4fv(v.program.location("uPointPositionRange"), v.pointLights,
               &lights.positionRange[0].x);
  glUniform3fv(v.program.location("uPointColor"), v.pointLights, &lights.color[0].x);
}

void SurfacePass::drawSurfaces(const std::vector<const StaticBatch*>& batches,
                               const InstanceBatcher& moving, const FrameView& view,
                               const FrameLighting& lighting, float fogEnd, RenderStats& stats) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the view mirrors Z (see Camera::viewMatrix)
  // Without a drawShadows() call since the last drawSurfaces(), the unshadowed programs are used
  // even if the lighting asks for shadows.
  const bool shadowed = lighting.shadows && shadowsDrawn_;
  // The surfaces read the map drawn the frame before, with that frame's aim: a
  // software rasteriser would otherwise hold this thread until this frame's map
  // is finished. Without one (the first shadowed frame) they read this frame's.
  sampled_ = shadowMaps_[previousShadows_ ? 1 - drawing_ : drawing_].get();
  if (shadowed) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sampled_->texture());
  }
  // Clears the flags because camera, fog and lighting may have changed since the programs last
  // received them.
  for (auto& byShadow : variants_)
    for (auto& byLights : byShadow)
      for (Variant& v : byLights) v.begun = false;
  current_ = nullptr;
  for (SurfaceKind kind : kOrder) {
    // Moving things first: the hero and the cars near the camera hide the most.
    for (const InstanceRun& run : moving.runs()) {
      if (run.kind != kind) continue;
      useFor(kind, shadowed, view, lighting, fogEnd, run.pointLit, run.boundsMin, run.boundsMax);
      if (current_->pointLights > 0) stats.pointLitPieces += run.instances;
      moving.draw(run);
      ++stats.drawCalls;
      stats.triangles += static_cast<int64_t>(run.indexCount / 3) * run.instances;
    }
    // Reset for each kind, because moving runs drawn in between may leave another placement set.
    bool placed = false;
    for (const StaticBatch* b : batches) {
      const IndexRange& r = b->kinds[static_cast<int>(kind)];
      if (r.count == 0) continue;
      useFor(kind, shadowed, view, lighting, fogEnd, true, b->boundsMin, b->boundsMax);
      if (current_->pointLights > 0) ++stats.pointLitPieces;
      if (!placed) setWorldSpacePlacement();
      placed = true;
      b->mesh->draw(r.first, r.count);
      ++stats.drawCalls;
      stats.triangles += r.count / 3;
    }
  }
  glDisable(GL_CULL_FACE);
  // Frame 1 draws and samples map 0, frame 2 draws 1 and samples 0, frame 3 draws 0 and samples 1.
  // A frame without shadows leaves drawing_ alone and clears previousShadows_, so an old map is
  // not sampled after a gap. shadowsDrawn_ is cleared last because both lines before it read it.
  previousShadows_ = shadowsDrawn_;
  if (shadowsDrawn_) drawing_ = 1 - drawing_;
  shadowsDrawn_ = false;
}

void SurfacePass::drawSky(const FrameView& view, const FrameLighting& lighting,
                          RenderStats& stats) {
  glEnable(GL_DEPTH_TEST);
  // Accepting equal depth lets the sky pass at the cleared far value.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  sky_.use();
  sky_.set("uInverseViewProjection", glm::inverse(view.viewProjection));
  sky_.set("uSkyColor", lighting.skyColor);
  sky_.set("uHorizonColor", lighting.horizonColor);
  sky_.set("uSunDirection", lighting.towardsSun);
  sky_.set("uSunColor", lighting.sunColor);
  sky_.set("uColumns", shaders::kSkyColumns);
  sky_.set("uRows", shaders::kSkyRows);
  glBindVertexArray(emptyVao_);
  // Two triangles per grid cell, 16 x 24 x 6 = 2304 vertices, with no vertex buffer behind them.
  glDrawArrays(GL_TRIANGLES, 0, shaders::kSkyColumns * shaders::kSkyRows * 6);
  ++stats.drawCalls;
  stats.triangles += shaders::kSkyColumns * shaders::kSkyRows * 2;
  // Depth writes must be back on before the next clear, because glClear obeys this mask and would
  // leave the old depths in place.
  glDepthMask(GL_TRUE);
}

}  // namespace engine
