#include "platform/render/gl/SurfacePass.h"

namespace engine {
namespace {

const Material& defaultMaterial() {
  static const Material m;
  return m;
}

Vec3 rgb(const Color& c) {
  return {c.r, c.g, c.b};
}

constexpr float kShadowRadius = 70;  // metres of shadow around the view

}  // namespace

bool SurfacePass::init(std::string* error) {
  if (!surface_.build(shaders::kSurfaceVertex, shaders::kSurfaceFragment, error)) return false;
  if (!shadow_.build(shaders::kShadowVertex, shaders::kShadowFragment, error)) return false;
  if (!sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
  shadowMap_ = std::make_unique<ShadowMap>();
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

void SurfacePass::drawShadows(const std::vector<DrawItem>& items,
                              const std::vector<StaticBatch>& batches, const FrameView& view,
                              FrameLighting& lighting, RenderStats& stats) {
  if (!lighting.shadows) return;
  // Centre the shadowed area a little ahead of the camera, where the eye looks.
  const Vec3 focus = view.position + view.forward * (kShadowRadius * 0.5f);
  shadowMap_->aim(lighting.towardsSun, focus, kShadowRadius);
  shadowMap_->begin();
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  shadow_.use();
  shadow_.set("uLightViewProjection", shadowMap_->viewProjection());
  shadow_.set("uModel", Mat4(1));
  for (const StaticBatch& b : batches) {
    if (!b.castShadows) continue;
    b.mesh->draw();
    ++stats.shadowDrawCalls;
    stats.shadowTriangles += b.triangles;
  }
  for (const DrawItem& item : items) {
    if (!item.castShadows) continue;
    shadow_.set("uModel", item.model);
    item.mesh->draw(item.firstIndex, item.indexCount);
    ++stats.shadowDrawCalls;
    stats.shadowTriangles += item.indexCount / 3;
  }
  stats.drawCalls += stats.shadowDrawCalls;
  stats.triangles += stats.shadowTriangles;
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SurfacePass::drawSky(const FrameView& view, const FrameLighting& lighting,
                          RenderStats& stats) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  sky_.use();
  sky_.set("uInverseViewProjection", glm::inverse(view.viewProjection));
  sky_.set("uSkyColor", lighting.skyColor);
  sky_.set("uHorizonColor", lighting.horizonColor);
  sky_.set("uSunDirection", lighting.towardsSun);
  sky_.set("uSunColor", lighting.sunColor);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  ++stats.triangles;
  glDepthMask(GL_TRUE);
}

void SurfacePass::setMaterial(const Material& m) {
  surface_.set("uColor", Vec4(m.color.r, m.color.g, m.color.b, 1));
  surface_.set("uEmissive", rgb(m.emissive));
  surface_.set("uSmoothness", m.smoothness);
  surface_.set("uUnlit", m.unlit ? 1 : 0);
  surface_.set("uPattern", static_cast<int>(m.pattern));
  surface_.set("uPatternColor", Vec4(rgb(m.patternColor), 1));
  surface_.set("uPatternScale2", m.patternScale);
}

void SurfacePass::drawSurfaces(const std::vector<DrawItem>& items,
                               const std::vector<StaticBatch>& batches, const FrameView& view,
                               const FrameLighting& lighting, RenderStats& stats) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the view mirrors Z (see Camera::viewMatrix)
  surface_.use();
  surface_.set("uViewProjection", view.viewProjection);
  surface_.set("uLightViewProjection", shadowMap_->viewProjection());
  surface_.set("uSunDirection", lighting.towardsSun);
  surface_.set("uSunColor", lighting.sunColor);
  surface_.set("uSkyAmbient", lighting.skyAmbient);
  surface_.set("uGroundAmbient", lighting.groundAmbient);
  surface_.set("uCameraPosition", view.position);
  surface_.set("uFogColor", lighting.horizonColor);
  surface_.set("uFogDensity", lighting.fogDensity);
  surface_.set("uShadows", lighting.shadows ? 1 : 0);
  surface_.set("uShadowTexel", 1.0f / static_cast<float>(shadowMap_->resolution()));
  surface_.set("uPointCount", lighting.pointCount);
  if (lighting.pointCount > 0) {
    glUniform4fv(surface_.location("uPointPositionRange"), lighting.pointCount,
                 &lighting.pointPositionRange[0].x);
    glUniform3fv(surface_.location("uPointColor"), lighting.pointCount, &lighting.pointColor[0].x);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());
  surface_.set("uShadowMap", 0);

  surface_.set("uModel", Mat4(1));
  surface_.set("uNormalMatrix", glm::mat3(1));
  surface_.set("uPatternScale", Vec3(1));
  for (const StaticBatch& b : batches) {
    if (!view.sees(b.boundsMin, b.boundsMax)) continue;
    setMaterial(b.material ? *b.material : defaultMaterial());
    b.mesh->draw();
    ++stats.drawCalls;
    ++stats.staticBatches;
    stats.triangles += b.triangles;
  }
  const Material* current = nullptr;
  for (const DrawItem& item : items) {
    const Material* m = item.material ? item.material : &defaultMaterial();
    if (m != current) setMaterial(*m);
    current = m;
    surface_.set("uModel", item.model);
    surface_.set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(item.model))));
    surface_.set("uPatternScale", item.patternScale);
    item.mesh->draw(item.firstIndex, item.indexCount);
    ++stats.drawCalls;
    stats.triangles += item.indexCount / 3;
  }
  glDisable(GL_CULL_FACE);
}

}  // namespace engine
