#include "platform/render/Renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SubsystemRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/InstanceList.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/render/gl/DebugOverlay.h"
#include "platform/render/gl/EffectsPass.h"
#include "platform/render/gl/FrameTarget.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "platform/render/gl/OverlayPass.h"
#include "platform/render/gl/StaticBatcher.h"
#include "platform/render/gl/SurfacePass.h"

namespace engine {
namespace {

constexpr int kSamples = 4;

Vec3 rgb(const Color& c) {
  return {c.r, c.g, c.b};
}

FrameView makeView(const Camera& camera, glm::ivec2 pixels) {
  FrameView v;
  v.camera = &camera;
  v.pixels = pixels;
  v.view = camera.viewMatrix();
  v.projection =
      camera.projectionMatrix(static_cast<float>(pixels.x) / static_cast<float>(pixels.y));
  v.viewProjection = v.projection * v.view;
  const Transform& t = camera.transform();
  v.position = t.position();
  v.right = t.right();
  v.up = t.up();
  v.forward = t.forward();
  v.setFrustum();
  return v;
}

FrameLighting gatherLights(Engine& engine, const Camera& camera, const FrameView& view) {
  FrameLighting l;
  l.skyColor = rgb(camera.skyColor);
  l.horizonColor = rgb(camera.horizonColor);
  l.fogDensity = std::max(0.0f, camera.fogDensity);
  l.skyAmbient = glm::mix(l.horizonColor, l.skyColor, 0.5f) * 0.55f;
  l.groundAmbient = Vec3(0.34f, 0.31f, 0.28f) * 0.6f;
  const Light* sun = nullptr;
  std::vector<std::pair<float, const Light*>> points;
  for (const Light* light : InstanceList<Light>::all()) {
    if (&light->engine() != &engine || light->intensity <= 0) continue;
    if (light->lightType == Light::Type::Directional) {
      if (!sun || light->intensity > sun->intensity) sun = light;
      continue;
    }
    const Vec3 p = light->transform().position();
    const Vec3 reach(light->range);
    if (!view.sees(p - reach, p + reach)) continue;
    points.push_back({glm::length(p - view.position) - light->range, light});
  }
  if (sun) {
    l.towardsSun = -glm::normalize(sun->transform().forward());
    l.sunColor = rgb(sun->color) * sun->intensity;
    l.shadows = sun->shadows;
  }
  std::sort(points.begin(), points.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [score, light] : points) {
    if (l.pointCount == shaders::kMaxPointLights) break;
    l.pointPositionRange[l.pointCount] =
        Vec4(light->transform().position(), std::max(0.01f, light->range));
    l.pointColor[l.pointCount] = rgb(light->color) * light->intensity;
    ++l.pointCount;
  }
  return l;
}

void worldBounds(const Mesh& mesh, const Mat4& model, Vec3& lo, Vec3& hi) {
  lo = Vec3(1e30f);
  hi = Vec3(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner{i & 1 ? mesh.boundsMax.x : mesh.boundsMin.x,
                      i & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                      i & 4 ? mesh.boundsMax.z : mesh.boundsMin.z};
    const Vec3 w = Vec3(model * Vec4(corner, 1));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
}

}  // namespace

struct Renderer::Gpu {
  FrameTarget target;
  SurfacePass surfaces;
  EffectsPass effects;
  OverlayPass overlay;
  StaticBatcher batcher;
  GpuMeshCache meshes;
  std::unique_ptr<DebugOverlay> debug;
  std::vector<DrawItem> casters, visible;
};

Renderer::Renderer(const EngineOptions& options) {
  if (options.headless) return;
  window_ = Window::open(WindowConfig{.title = options.windowTitle}, &windowError_);
  if (!window_) {
    log().info("renderer: no window, drawing nothing ({})", windowError_);
    return;
  }
  gpu_ = std::make_unique<Gpu>();
  std::string error;
  if (!gpu_->surfaces.init(&error) || !gpu_->effects.init(&error) || !gpu_->overlay.init(&error)) {
    windowError_ = "cannot build shaders: " + error;
    log().info("renderer: {}", windowError_);
    gpu_.reset();
    window_.reset();
    return;
  }
  gpu_->debug = std::make_unique<DebugOverlay>(*window_);
  listener_ = Window::addEventListener([this](const SDL_Event& e) { gpu_->debug->handleEvent(e); });
  const glm::ivec2 size = window_->size();
  Screen::setSize(Vec2(size));
  const glm::ivec2 pixels = window_->drawableSize();
  log().info("renderer: window {}x{} ({}x{} pixels, {} video), {}", size.x, size.y, pixels.x,
             pixels.y, SDL_GetCurrentVideoDriver(),
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

Renderer::~Renderer() {
  if (listener_) Window::removeEventListener(listener_);
  gpu_.reset();  // GL objects go while the context still exists
  window_.reset();
}

Window* Renderer::window() const {
  return window_.get();
}

bool Renderer::quitRequestedByWindow() const {
  return window_ && window_->quitRequested();
}

void Renderer::setDeveloperOverlayVisible(bool visible) {
  if (gpu_) gpu_->debug->setVisible(visible);
}

void Renderer::render(Engine& engine) {
  if (!gpu_) return;
  const auto started = std::chrono::steady_clock::now();
  window_->applyOrientation(engine.app().orientation());
  window_->setCursorVisible(Screen::cursorVisible());
  const glm::ivec2 size = window_->size();
  Screen::setSize(Vec2(size));
  stats_ = {};

  gpu_->target.resize(window_->drawableSize(), kSamples);
  drawScene(engine);
  gpu_->target.resolve();
  gpu_->overlay.draw(Vec2(size), gpu_->target.size(), stats_);
  gpu_->target.present();
  drewFrame_ = true;
  stats_.frameMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  gpu_->debug->draw(engine, stats_);
  window_->present();
  if (engine.clock().frameCount() % 300 == 0) gpu_->meshes.collect();

  window_->pumpEvents();
  if (window_->quitRequested()) engine.app().quit();
}

void Renderer::drawScene(Engine& engine) {
  Gpu& g = *gpu_;
  const Camera* camera = Camera::drawing(engine);
  if (!camera) {
    g.target.beginScene();
    glClearColor(0.05f, 0.06f, 0.08f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const FrameView view = makeView(*camera, g.target.size());
  FrameLighting lighting = gatherLights(engine, *camera, view);
  g.batcher.update(engine);

  g.casters.clear();
  g.visible.clear();
  for (MeshRenderer* r : InstanceList<MeshRenderer>::all()) {
    if (r->isStatic() || &r->engine() != &engine || !r->mesh()) continue;
    const Mat4& model = r->transform().localToWorld();
    Vec3 lo, hi;
    worldBounds(*r->mesh(), model, lo, hi);
    const bool seen = view.sees(lo, hi);
    const GpuMesh& gpuMesh = g.meshes.get(r->mesh());
    const auto parts = r->mesh()->parts();
    const auto& mats = r->materials();
    for (size_t i = 0; i < parts.size(); ++i) {
      DrawItem item;
      item.mesh = &gpuMesh;
      item.model = model;
      item.patternScale = r->transform().lossyScale();
      item.material = mats.empty() ? nullptr : mats[std::min(i, mats.size() - 1)].get();
      item.firstIndex = parts[i].firstIndex;
      item.indexCount = parts[i].indexCount;
      item.castShadows = r->castShadows;
      if (r->castShadows) g.casters.push_back(item);
      if (seen) g.visible.push_back(item);
    }
    if (seen) ++stats_.renderers;
  }
  // Fewer material switches: draw the visible items grouped by material.
  std::stable_sort(g.visible.begin(), g.visible.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.material < b.material; });

  g.surfaces.drawShadows(g.casters, g.batcher.batches(), view, lighting, stats_);
  g.target.beginScene();
  glClear(GL_DEPTH_BUFFER_BIT);
  g.surfaces.drawSky(view, lighting, stats_);
  g.surfaces.drawSurfaces(g.visible, g.batcher.batches(), view, lighting, stats_);
  g.effects.draw(engine, view, stats_);
}

std::vector<uint8_t> Renderer::readPixels(glm::ivec2* size) const {
  if (!gpu_ || !drewFrame_) return {};
  if (size) *size = gpu_->target.size();
  return gpu_->target.read();
}

bool Renderer::saveScreenshot(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  if (!gpu_) return fail("no window to take a screenshot of (headless)");
  const std::filesystem::path file(path);
  if (file.extension() != ".png") return fail("screenshot file must end in .png: " + path);
  glm::ivec2 size{0};
  const auto pixels = readPixels(&size);
  if (pixels.empty()) return fail("nothing has been drawn yet");
  if (!stbi_write_png(path.c_str(), size.x, size.y, 4, pixels.data(), size.x * 4))
    return fail("cannot write " + path);
  return true;
}

}  // namespace engine

SKY_SUBSYSTEM(engine::kOrderRender, [](const engine::EngineOptions& options) {
  return std::make_unique<engine::Renderer>(options);
})
