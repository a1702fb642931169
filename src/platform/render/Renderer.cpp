#include "platform/render/Renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SettingRanges.h"
#include "platform/core/SubsystemRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/InstanceList.h"
#include "platform/render/Light.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeasuredFrames.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PixelRatio.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/render/gl/DebugOverlay.h"
#include "platform/render/gl/EffectsPass.h"
#include "platform/render/gl/FrameTarget.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "platform/render/gl/InstanceBatcher.h"
#include "platform/render/gl/OverlayPass.h"
#include "platform/render/gl/SampleCounts.h"
#include "platform/render/gl/StaticBatcher.h"
#include "platform/render/gl/SurfacePass.h"

namespace engine {
namespace {

constexpr double kTargetFrameMs = 1000.0 / 60;
constexpr const char* kWidthKey = "windowWidth";
constexpr const char* kHeightKey = "windowHeight";
constexpr const char* kFullscreenKey = "windowFullscreen";
constexpr glm::ivec2 kSmallestWindow{320, 180}, kLargestWindow{7680, 4320};

Vec3 rgb(const Color& c) {
  return {c.r, c.g, c.b};
}

// `pixels` sets the aspect ratio here, so its height must not be zero. The view keeps a pointer to
// the camera, which must outlive it.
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

// Picks the strongest directional light as the sun (the first one on a tie) and the point lights
// whose reach comes nearest the camera, up to the shader's limit.
FrameLighting gatherLights(Engine& engine, const Camera& camera, const FrameView& view) {
  FrameLighting l;
  l.skyColor = rgb(camera.skyColor);
  l.horizonColor = rgb(camera.horizonColor);
  l.fogDensity = std::max(0.0f, camera.fogDensity);
  // Halfway between horizon and sky, dimmed: channels of 0.8 and 0.4 mix to 0.6 and give 0.33.
  l.skyAmbient = glm::mix(l.horizonColor, l.skyColor, 0.5f) * 0.55f;
  l.groundAmbient = Vec3(0.34f, 0.31f, 0.28f) * 0.6f;
  const Light* sun = nullptr;
  std::vector<std::pair<float, const Light*>> points;
  for (const Light* light : InstanceList<Light>::all()) {
    // The instance list spans every engine in the process, so lights of another engine are passed
    // over here.
    if (&light->engine() != &engine || light->intensity <= 0) continue;
    if (light->lightType == Light::Type::Directional) {
      if (!sun || light->intensity > sun->intensity) sun = light;
      continue;
    }
    const Vec3 p = light->transform().position();
    const Vec3 reach(light->range);
    // The test uses the box around the light's range, so a lamp outside the view still counts when
    // its light can reach into it.
    if (!view.sees(p - reach, p + reach)) continue;
    // The score is the distance to the edge of the light's range, negative when the camera stands
    // inside it. A light 30 m away with range 25 scores 5 and goes before one 10 m away with range
    // 2, which scores 8.
    points.push_back({glm::length(p - view.position) - light->range, light});
  }
  // With no directional light the sun fields keep FrameLighting's defaults.
  if (sun) {
    l.towardsSun = -glm::normalize(sun->transform().forward());
    l.sunColor = rgb(sun->color) * sun->intensity;
    l.shadows = sun->shadows;
  }
  std::sort(points.begin(), points.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [score, light] : points) {
    // The list is sorted nearest first, so stopping here drops the lights that reach least towards
    // the camera.
    if (l.pointCount == shaders::kMaxPointLights) break;
    l.pointPositionRange[l.pointCount] =
        Vec4(light->transform().position(), std::max(0.01f, light->range));
    l.pointColor[l.pointCount] = rgb(light->color) * light->intensity;
    ++l.pointCount;
  }
  return l;
}

// The world box of a mesh's bounds under `model`.
void worldBounds(const Mesh& mesh, const Mat4& model, Vec3& lo, Vec3& hi) {
  const Vec3 centre = Vec3(model * Vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1));
  const Vec3 half = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
  // Taking absolute values of the matrix's axes gives the tightest axis-aligned box around the
  // turned one without visiting its eight corners. A unit box turned 45 degrees about Y reaches
  // 0.707 * 0.5 + 0.707 * 0.5 = 0.707 along X.
  const Vec3 reach = glm::abs(Vec3(model[0])) * half.x + glm::abs(Vec3(model[1])) * half.y +
                     glm::abs(Vec3(model[2])) * half.z;
  lo = centre - reach;
  hi = centre + reach;
}

// Processor time of the calling thread, which stands still while the thread waits. Use differences
// between two calls on the same thread; the absolute value means nothing.
double threadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Numbers the frames of every renderer in the process, so a group judged in
// one engine's frame is judged again in another's.
uint64_t gFrameSerial = 0;

const Material& defaultMaterial() {
  static const Material m;
  return m;
}

}  // namespace

SKY_SETTING_RANGES({{kQualitySettingKey, kAutomaticQualityValue, 2, kAutomaticQualityValue},
                    {kWidthKey, kSmallestWindow.x, kLargestWindow.x, WindowConfig{}.width},
                    {kHeightKey, kSmallestWindow.y, kLargestWindow.y, WindowConfig{}.height},
                    {kFullscreenKey, 0, 1, 0}})

struct Renderer::Gpu {
  FrameTarget target;
  SurfacePass surfaces;
  EffectsPass effects;
  OverlayPass overlay;
  StaticBatcher batcher;
  GpuMeshCache meshes;
  std::unique_ptr<DebugOverlay> debug;
  InstanceBatcher movingSeen, movingCasters;
  std::vector<DrawItem> casters, visible;
  std::vector<const StaticBatch*> cells, casterCells;
};

Renderer::Renderer(const EngineOptions& options) {
  if (Engine::exists()) {  // the player's quality choice, kept headless too
    const Settings& stored = Engine::current().settings();
    const int kept = stored.getInt(kQualitySettingKey, kAutomaticQualityValue);
    automatic_ = kept < 0 || kept > 2;
    if (!automatic_) quality_ = static_cast<RenderQuality>(kept);
  }
  if (options.quality == kAutomaticQualityName) {
    setAutomaticQuality();
  } else if (auto q = parseQuality(options.quality)) {
    setQuality(*q);
  }
  if (options.headless) return;
  WindowConfig config{.title = options.windowTitle};
  if (Engine::exists()) {  // the last size and state the player left the window in
    const Settings& stored = Engine::current().settings();
    config.width = stored.getInt(kWidthKey, config.width);  // within its range (SettingRanges)
    config.height = stored.getInt(kHeightKey, config.height);
    config.fullscreen = stored.getInt(kFullscreenKey, 0) != 0;
  }
  if (options.windowWidth > 0 && options.windowHeight > 0) {
    config.width = options.windowWidth;
    config.height = options.windowHeight;
  }
  if (options.fullscreen >= 0) config.fullscreen = options.fullscreen == 1;
  if (!options.windowIcon.empty()) {
    for (const auto& root : options.contentRoots) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(root / options.windowIcon, ec)) {
        config.icon = root / options.windowIcon;
        break;
      }
    }
    if (config.icon.empty()) log().warning("no window icon {} in the content", options.windowIcon);
  }
  window_ = Window::open(config, &windowError_);
  if (!window_) {
    log().info("renderer: no window, drawing nothing ({})", windowError_);
    return;
  }
  gpu_ = std::make_unique<Gpu>();
  const std::string glRenderer = glRendererName();
  softwareRaster_ = isSoftwareRenderer(glRenderer);
  sampleCounts_ = supportedSampleCounts();
  if (automatic_) chooseForThisMachine();
  // Only the interface's program now; the scene's are built once the first frame
  // shows (buildScenePrograms).
  std::string error;
  if (!gpu_->overlay.init(&error)) {
    windowError_ = "cannot build shaders: " + error;
    log().info("renderer: {}", windowError_);
    gpu_.reset();
    window_.reset();
    return;
  }
  gpu_->debug = std::make_unique<DebugOverlay>(*window_);
  listener_ = Window::addEventListener([this](const SDL_Event& e) {
    gpu_->debug->handleEvent(e);
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F4 && !e.key.repeat) cycleQuality_ = true;
  });
  const glm::ivec2 size = glm::clamp(window_->size(), kSmallestWindow, kLargestWindow);
  Screen::setSize(Vec2(size));
  const glm::ivec2 pixels = window_->drawableSize();
  log().info("renderer: window {}x{} ({}x{} pixels, {} video), {}", size.x, size.y, pixels.x,
             pixels.y, SDL_GetCurrentVideoDriver(), glRenderer);
  applyQuality();
}

Renderer::~Renderer() {
  // Removed first, since the callback reaches into gpu_. Zero means none was registered, as when
  // headless.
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

void Renderer::setQuality(RenderQuality quality) {
  quality_ = quality;
  automatic_ = false;
  stopProbing();
  storeQualityChoice();
  if (gpu_) applyQuality();
}

void Renderer::setAutomaticQuality() {
  automatic_ = true;
  storeQualityChoice();
  // Without a context the choice is stored and quality_ stays as it was.
  if (!gpu_) return;
  chooseForThisMachine();
  applyQuality();
}

void Renderer::storeQualityChoice() const {
  if (!Engine::exists()) return;
  // Automatic is stored as such, not as the level it led to, so the next start judges the machine
  // afresh.
  Engine::current().settings().setInt(
      kQualitySettingKey, automatic_ ? kAutomaticQualityValue : static_cast<int>(quality_));
}

void Renderer::setRenderScale(float scale) {
  // Zero or less selects dynamic resolution; otherwise 0.1 becomes 0.25. A fixed scale may lie
  // below the quality level's minimumScale, which binds the dynamic one alone.
  fixedScale_ = scale > 0 ? std::clamp(scale, 0.25f, 1.0f) : 0;
  scale_ = fixedScale_ > 0 ? fixedScale_ : 1;
}

// A first guess from the GL renderer (software rasterisers start at low,
// others at medium) until the probe has measured the first view.
void Renderer::chooseForThisMachine() {
  quality_ = softwareRaster_ ? RenderQuality::Low : RenderQuality::Medium;
  stopProbing();
  probe_ = QualityProbe{};
  probeFirstView_ = true;
  recheckDone_ = false;
  viewedMs_ = 0;
}

void Renderer::stopProbing() {
  if (probe_.running() && window_) measureFrames(*window_, false);
  probe_ = QualityProbe{};
  probeFirstView_ = false;
  recheckDone_ = true;
}

// The automatic level follows what frames in view cost: the first view is
// measured (either way), each scene loaded after it until the re-check (down
// only: a costlier scene than the first, as the city after the menus), and the
// play again after its first minute in view (either way, never back to a level
// found too slow).
void Renderer::probeQuality(Engine& engine, double ms) {
  if (!automatic_ || !viewedLastFrame_) return;
  if (!probe_.running()) {
    const uint64_t loads = engine.scenes().loadCount();
    if (probeFirstView_) {
      probeFor_ = "the first view";
    } else if (recheckDone_) {
      return;
    } else if (viewedMs_ >= kRecheckAfterMs) {
      probeFor_ = "a minute of play";
      recheckDone_ = true;
    } else if (loads != probedLoads_) {
      probeFor_ = "a new scene";
    } else {
      viewedMs_ += ms;
      return;
    }
    const bool downOnly = !probeFirstView_ && !recheckDone_;
    probeFirstView_ = false;
    probedLoads_ = loads;
    probe_.start(quality_,
                 downOnly ? QualityProbe::Scope::DownOnly : QualityProbe::Scope::EitherWay);
    measureFrames(*window_, true);
    if (probe_.level() != quality_) {  // a level found too slow before is not tried again
      quality_ = probe_.level();
      applyQuality();
    }
    return;
  }
  if (auto next = probe_.frame(ms, scale_)) {
    quality_ = *next;
    applyQuality();
  }
  if (!probe_.running()) {
    measureFrames(*window_, false);
    log().info("renderer: automatic quality {}, measured in {}", probe_.reason(), probeFor_);
  }
}

bool Renderer::buildScenePrograms() {
  // A failure is remembered as well as a success, so broken shaders are not compiled again in each
  // frame.
  if (scenePrograms_ != ScenePrograms::Unbuilt) return scenePrograms_ == ScenePrograms::Built;
  std::string error;
  const QualitySettings& q = qualitySettings(quality_);
  // The chain stops at the first step that fails, and `error` then holds that step's message.
  const bool built =
      gpu_->surfaces.init(&error) &&
      gpu_->surfaces.configure(q.shadowResolution, q.shadowTaps, q.vertexLighting, &error) &&
      gpu_->effects.init(&error);
  if (!built) log().info("renderer: cannot build the scene's shaders, drawing none: {}", error);
  scenePrograms_ = built ? ScenePrograms::Built : ScenePrograms::Failed;
  return built;
}

void Renderer::applyQuality() {
  const QualitySettings& q = qualitySettings(quality_);
  programsWarm_ = false;
  // A software rasteriser pays for every sample of every pixel, before anything
  // is drawn: it gets none.
  samples_ = softwareRaster_ ? 1 : samplesToUse(q.samples, sampleCounts_);
  std::string error;
  if (scenePrograms_ == ScenePrograms::Built &&
      !gpu_->surfaces.configure(q.shadowResolution, q.shadowTaps, q.vertexLighting, &error))
    log().info("renderer: cannot build the {} quality shaders: {}", qualityName(quality_), error);
  if (fixedScale_ == 0) scale_ = 1;
  limitPixelRatio(q.maxPixelRatio);
  log().info("renderer: {} quality{}, {}", qualityName(quality_), automatic_ ? " (automatic)" : "",
             samples_ > 1      ? std::to_string(samples_) + "x anti-aliasing"
             : softwareRaster_ ? std::string("no anti-aliasing (software rasteriser)")
                               : std::string("no anti-aliasing"));
}

// The time since the last render, or the stand-in's: paced, a frame that is not
// measured waits for its turn as under vsync.
double Renderer::frameGapMs(std::chrono::steady_clock::time_point now, bool measured) const {
  if (standInMs_ > 0)
    return standInPaced_ && !measured ? std::max(standInMs_, kTargetFrameMs) : standInMs_;
  return std::chrono::duration<double, std::milli>(now - lastRender_).count();
}

// Dynamic resolution: fewer pixels while frames run late, more when there is
// time. Late frames show in the time between renders, spare time does not when
// vsync paces them: the scale climbs when that time is short (no pacing) or when
// a measured frame (MeasuredFrames.h), taken now and then while the scale is
// down and frames are on time, costs little. It holds still while the probe
// measures.
void Renderer::followFrameRate(Engine& engine) {
  const auto now = std::chrono::steady_clock::now();
  const bool climbCheck = climbCheck_;
  climbCheck_ = false;
  double cost = 0;
  if (lastRender_ != std::chrono::steady_clock::time_point{}) {
    const double ms = frameGapMs(now, climbCheck || probe_.running());
    cost = standInMs_ == 0 && measuredMs_ > 0 ? measuredMs_ : ms;
    // A measured frame is not paced: its gap says nothing of the frame rate.
    if (!climbCheck)
      frameIntervalMs_ = frameIntervalMs_ == 0 ? ms : frameIntervalMs_ * 0.9 + ms * 0.1;
    probeQuality(engine, probe_.running() ? cost : ms);
  }
  lastRender_ = now;
  if (climbCheck && !probe_.running()) measureFrames(*window_, false);
  if (probe_.running() || fixedScale_ > 0 || frameIntervalMs_ == 0) return;
  ++framesSinceScale_;
  const double spare = kTargetFrameMs * 0.8;
  if (climbCheck) {
    const bool room = cost < spare && scale_ < 1;
    if (room) scale_ = std::min(1.0f, scale_ * 1.04f);
    climbCheckEvery_ =
        room ? kClimbCheckFrames : std::min(climbCheckEvery_ * 2, kClimbCheckMostFrames);
    framesSinceScale_ = 0;
    return;
  }
  if (framesSinceScale_ < 10) return;
  const float lowest = qualitySettings(quality_).minimumScale;
  const bool late = frameIntervalMs_ > kTargetFrameMs * 1.08;
  if (late && scale_ > lowest) {
    scale_ = std::max(lowest, scale_ * 0.92f);
    framesSinceScale_ = 0;
    climbCheckEvery_ = kClimbCheckFrames;
  } else if (frameIntervalMs_ < spare && scale_ < 1) {
    scale_ = std::min(1.0f, scale_ * 1.04f);
    framesSinceScale_ = 0;
  } else if (!late && scale_ < 1 && framesSinceScale_ >= climbCheckEvery_) {
    climbCheck_ = true;
    measureFrames(*window_, true);
  }
}

void Renderer::rememberWindow(Engine& engine) {
  Settings& stored = engine.settings();
  const bool fullscreen = window_->fullscreen();
  if (stored.getInt(kFullscreenKey, 0) != (fullscreen ? 1 : 0) || !stored.hasKey(kFullscreenKey))
    stored.setInt(kFullscreenKey, fullscreen ? 1 : 0);
  if (fullscreen) return;  // the windowed size is what comes back
  const glm::ivec2 size = glm::clamp(window_->size(), kSmallestWindow, kLargestWindow);
  if (stored.getInt(kWidthKey, 0) != size.x) stored.setInt(kWidthKey, size.x);
  if (stored.getInt(kHeightKey, 0) != size.y) stored.setInt(kHeightKey, size.y);
}

void Renderer::beginFrame(Engine&) {
  frameStarted_ = std::chrono::steady_clock::now();
}

void Renderer::render(Engine& engine) {
  if (!gpu_) return;
  if (cycleQuality_) {
    cycleQuality_ = false;
    setQuality(static_cast<RenderQuality>((static_cast<int>(quality_) + 1) % 3));
  }
  followFrameRate(engine);
  const auto started = std::chrono::steady_clock::now();
  window_->applyOrientation(engine.app().orientation());
  window_->setCursorVisible(Screen::cursorVisible());
  const glm::ivec2 size = glm::clamp(window_->size(), kSmallestWindow, kLargestWindow);
  Screen::setSize(Vec2(size));
  stats_ = {};
  stats_.quality = static_cast<int>(quality_);
  stats_.renderScale = scale_;

  const glm::ivec2 pixels = window_->drawableSize();
  const glm::ivec2 scene = glm::max(glm::ivec2(Vec2(pixels) * scale_ + 0.5f), glm::ivec2(1));
  stats_.samples = samples_;
  gpu_->target.resize(pixels, scene, samples_);
  const auto sceneStarted = std::chrono::steady_clock::now();
  const double sceneCpuStarted = threadCpuMilliseconds();
  if (!rasterize_) glEnable(GL_RASTERIZER_DISCARD);
  drawScene(engine);
  if (!rasterize_) glDisable(GL_RASTERIZER_DISCARD);
  stats_.sceneMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sceneStarted)
          .count();
  stats_.sceneCpuMilliseconds = threadCpuMilliseconds() - sceneCpuStarted;
  gpu_->target.finishScene();
  gpu_->target.showOn(0);
  gpu_->overlay.draw(Vec2(size), gpu_->target.size(), stats_);
  composed_ = false;
  drewFrame_ = true;
  ++framesDrawn_;
  stats_.frameMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  gpu_->debug->draw(engine, stats_);
  window_->present();
  measuredMs_ = probe_.running() || climbCheck_ ? measuredFrameCost(frameStarted_) : 0;
  if (engine.clock().frameCount() % 300 == 0) gpu_->meshes.collect();

  window_->pumpEvents();
  engine.setApplicationPaused(window_->away());
  rememberWindow(engine);
  if (window_->quitRequested()) engine.app().quit();
}

// What gathering the moving renderers needs of a frame, worked out once.
struct Renderer::GatherFrame {
  FrameView view, shadowView;
  const FrameLighting* lighting = nullptr;
  bool shadows = false;
  float drawDistance = 0;
  float pixelsPerMetre = 0;  // on-screen size: metres at one metre away to pixels
  float shadowMinimum = 0;   // pieces narrower than two shadow texels leave no shadow worth drawing
  int extraDetail = 0;       // facet levels taken off every round shape
  uint64_t frameNumber = 0;
};

// Where one renderer's mesh lands this frame.
struct Renderer::Placement {
  Mat4 model;
  Vec3 lo, hi;
  float distance = 0, pixels = 0;
  bool seen = false, casts = false;
  bool pointLit = false;  // seen, and a point light reaches it
};

namespace {

DetailRules detailRulesFor(RenderQuality quality) {
  DetailRules rules;
  if (quality == RenderQuality::Low) {
    rules.roundDetail[0] = 2;
    rules.roundDetail[1] = 2;
    rules.roundDetail[2] = 3;
    rules.minimumSize[1] = 0.25f;  // tree trunks stay, lamp posts go
    rules.minimumSize[2] = 1.2f;
  }
  return rules;
}

}  // namespace

void Renderer::drawScene(Engine& engine) {
  const auto started = std::chrono::steady_clock::now();
  Gpu& g = *gpu_;
  g.meshes.newFrame();
  const Camera* camera = Camera::drawing(engine);
  viewedLastFrame_ = camera && scenePrograms_ != ScenePrograms::Failed;
  if (!camera || !buildScenePrograms()) {
    // The first frame shows first; then, while nothing is viewed, the programs are readied.
    if (camera == nullptr && framesDrawn_ > 0 && !programsWarm_ && buildScenePrograms())
      warmUpPrograms();
    g.target.beginScene();
    glClearColor(0.05f, 0.06f, 0.08f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const QualitySettings& q = qualitySettings(quality_);
  GatherFrame f;
  // The view's shape is the window's, whatever share of its pixels is drawn.
  f.view = makeView(*camera, g.target.size());
  f.view.pixels = g.target.sceneSize();
  FrameLighting lighting = gatherLights(engine, *camera, f.view);
  f.lighting = &lighting;
  f.shadows = lighting.shadows;
  f.drawDistance = std::min(q.drawDistance, camera->farClip);
  g.batcher.update(engine, detailRulesFor(quality_));
  g.batcher.select(f.view, q.fineUntil, q.mediumUntil, f.drawDistance, g.cells);
  if (f.shadows) {
    f.shadowView = g.surfaces.aimShadows(f.view, lighting, q.shadowRadius);
    g.batcher.selectCasters(f.shadowView, q.casterCells, g.casterCells);
  }
  f.pixelsPerMetre = static_cast<float>(f.view.pixels.y) /
                     (2 * std::tan(glm::radians(camera->fieldOfView) * 0.5f));
  f.shadowMinimum = 4 * q.shadowRadius / static_cast<float>(q.shadowResolution);
  f.extraDetail = quality_ == RenderQuality::Low ? 1 : 0;
  f.frameNumber = ++gFrameSerial;
  gatherMoving(engine, f, q);
  stats_.gatherMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  if (f.shadows) g.surfaces.drawShadows(g.casterCells, g.movingCasters, stats_);
  stats_.staticBatches = static_cast<int>(g.cells.size());
  g.target.beginScene();
  glClear(GL_DEPTH_BUFFER_BIT);
  g.surfaces.drawSurfaces(g.cells, g.movingSeen, f.view, lighting, f.drawDistance, stats_);
  g.surfaces.drawSky(f.view, lighting, stats_);
  g.effects.draw(engine, f.view, q.effectsDensity, stats_);
}

// The moving renderers in view or casting into the shadow map, batched by mesh.
void Renderer::gatherMoving(Engine& engine, const GatherFrame& f, const QualitySettings& q) {
  Gpu& g = *gpu_;
  // A group is looked at once per frame: its form, and whether it is left out whole.
  auto judge = [&](const LodGroup& group) {
    LodGroup::Verdict v;
    v.far = group.showsFar(f.pixelsPerMetre, f.view.position, q.farForms);
    if (group.radius > 0) {
      const Vec3 c = group.centrePosition(), reach(group.radius);
      v.hidden = glm::length(c - f.view.position) - group.radius > f.drawDistance ||
                 (!f.view.sees(c - reach, c + reach) &&
                  !(f.shadows && f.shadowView.sees(c - reach, c + reach)));
    }
    return v;
  };
  g.casters.clear();
  g.visible.clear();
  const std::vector<MeshRenderer*>& moving = InstanceList<MeshRenderer>::all();
  for (size_t n = 0; n < moving.size(); ++n) {
    MeshRenderer* r = moving[n];
    // Most renderers are passed over after one look at their group: fetching
    // the ones a few places ahead hides the wait for their memory.
    if (n + 8 < moving.size()) {
      __builtin_prefetch(&moving[n + 8]->lodGroup);
      __builtin_prefetch(&moving[n + 8]->farForm);
    }
    // The form its group does not show is passed over first (most of a crowd),
    // unless it is the far form and that casts the group's shadow.
    bool inForm = true, shadowForm = true;
    if (const LodGroup* group = r->lodGroup.get()) {
      const LodGroup::Verdict& v = group->verdict(f.frameNumber, judge);
      if (v.hidden) continue;
      inForm = v.far == r->farForm;
      shadowForm = q.farFormShadows && !group->nearShadow ? r->farForm : inForm;
      if (!inForm && !(shadowForm && f.shadows)) continue;
    }
    if (r->isStatic() || &r->engine() != &engine || !r->mesh()) continue;
    Placement at;
    at.model = r->transform().localToWorld();
    worldBounds(*r->mesh(), at.model, at.lo, at.hi);
    at.distance = distanceToBox(f.view.position, at.lo, at.hi);
    at.pixels = glm::length(at.hi - at.lo) * f.pixelsPerMetre / std::max(at.distance, 0.5f);
    if (at.distance > f.drawDistance || at.pixels < std::max(q.minimumPixels, r->minimumPixels))
      continue;
    at.seen = inForm && f.view.sees(at.lo, at.hi);
    at.casts = shadowForm && r->castShadows && f.shadows &&
               glm::length(at.hi - at.lo) >= f.shadowMinimum && f.shadowView.sees(at.lo, at.hi);
    if (!at.seen && !at.casts) continue;
    at.pointLit = at.seen && anyPointLightReaches(*f.lighting, at.lo, at.hi);
    addDrawItems(*r, at, f.extraDetail);
    if (at.seen) ++stats_.renderers;
  }
  g.movingSeen.build(g.visible);
  if (f.shadows) g.movingCasters.build(g.casters);
}

// One draw item per part of the renderer's mesh, to the visible and the caster lists.
void Renderer::addDrawItems(const MeshRenderer& r, const Placement& at, int extraDetail) {
  Gpu& g = *gpu_;
  // Round shapes get fewer facets the smaller they look, and fewer again in the shadow map.
  const int detail = std::min(kPrimitiveDetailLevels - 1, (at.pixels > 160  ? 0
                                                           : at.pixels > 40 ? 1
                                                           : at.pixels > 16 ? 2
                                                                            : 3) +
                                                              extraDetail);
  const auto& mesh = primitiveDetail(r.mesh(), detail);
  const auto& casterMesh = primitiveDetail(r.mesh(), detail + 1);
  const GpuMesh& gpuMesh = g.meshes.get(mesh);
  const GpuMesh& gpuCaster = at.casts ? g.meshes.get(casterMesh) : gpuMesh;
  const auto& mats = r.materials();
  for (size_t i = 0; i < mesh->partCount(); ++i) {
    const Submesh part = mesh->part(i);
    const Material* m = mats.empty() ? nullptr : mats[std::min(i, mats.size() - 1)].get();
    if (!m) m = &defaultMaterial();
    DrawItem item;
    item.mesh = &gpuMesh;
    item.firstIndex = part.firstIndex;
    item.indexCount = part.indexCount;
    item.kind = surfaceKind(*m);
    item.instance.model = at.model;
    item.instance.material = MaterialVertex::of(*m);
    // Only patterns are scaled with the piece (walking the parents costs).
    item.instance.patternScale =
        item.kind == SurfaceKind::Patterned ? Vec4(r.transform().lossyScale(), 1) : Vec4(1);
    item.boundsMin = at.lo;
    item.boundsMax = at.hi;
    item.distance = at.distance;
    item.pointLit = at.pointLit;
    if (at.seen) g.visible.push_back(item);
    if (at.casts && i < casterMesh->partCount()) {
      item.pointLit = false;  // the shadow map has no lights
      const Submesh casterPart = casterMesh->part(i);
      item.mesh = &gpuCaster;
      item.firstIndex = casterPart.firstIndex;
      item.indexCount = casterPart.indexCount;
      g.casters.push_back(item);
    }
  }
}

// A software rasteriser makes a program's machine code at its first draw in each
// state, which would stall the first frame of the first scene with a view. While
// nothing is viewed (a loading screen) every surface program is drawn once,
// shadowed and not, with point lights and without, with the sky and the shadow
// map, out of sight; the frame is
// then cleared as usual. Not in the very first frame, which should show at once.
void Renderer::warmUpPrograms() {
  Gpu& g = *gpu_;
  programsWarm_ = true;
  const GpuMesh& box = g.meshes.get(primitiveMesh("box"));
  const Submesh part = primitiveMesh("box")->part(0);
  std::vector<DrawItem> items;
  for (int k = 0; k < kSurfaceKinds; ++k) {
    DrawItem item;
    item.mesh = &box;
    item.firstIndex = part.firstIndex;
    item.indexCount = part.indexCount;
    item.kind = static_cast<SurfaceKind>(k);
    item.instance.model = Mat4(1);
    item.instance.material = MaterialVertex::of(defaultMaterial());
    item.instance.patternScale = Vec4(1);
    item.pointLit = true;  // when the frame has lights
    items.push_back(item);
  }
  std::vector<DrawItem> casters = items;
  g.movingSeen.build(items);
  g.movingCasters.build(casters);
  FrameView view;
  view.setFrustum();
  FrameLighting lighting;
  RenderStats unseen;
  const std::vector<const StaticBatch*> noCells;
  g.target.beginScene();
  // With each count of point lights reaching the box: the programs for lit draws too.
  for (const int points : shaders::kPointLightCounts) {
    lighting.pointCount = points;
    for (int i = 0; i < points; ++i) {
      lighting.pointPositionRange[i] = Vec4(0, 0, 0, 5);
      lighting.pointColor[i] = Vec3(1);
    }
    for (bool shadows : {true, false}) {
      lighting.shadows = shadows;
      if (shadows) g.surfaces.drawShadows(noCells, g.movingCasters, unseen);
      if (shadows) g.target.beginScene();
      g.surfaces.drawSurfaces(noCells, g.movingSeen, view, lighting, 1, unseen);
    }
  }
  g.surfaces.drawSky(view, lighting, unseen);
}

std::vector<uint8_t> Renderer::readPixels(glm::ivec2* size) {
  // Empty means that no frame exists yet, which saveScreenshot() reports as an error.
  if (!gpu_ || !drewFrame_) return {};
  // The window holds the frame only until it is shown: compose it again, once,
  // in the screenshot image (the scene is still in its own target, the
  // overlay's triangles are kept).
  if (!composed_) {
    // Further calls before the next render() read the same image without composing it again.
    composed_ = true;
    gpu_->target.showOn(gpu_->target.image());
    gpu_->overlay.drawAgain(Vec2(window_->size()), gpu_->target.size());
  }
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
  // The comparison is exact, so ".PNG" is refused.
  if (file.extension() != ".png") return fail("screenshot file must end in .png: " + path);
  glm::ivec2 size{0};
  const auto pixels = readPixels(&size);
  if (pixels.empty()) return fail("nothing has been drawn yet");
  // Four bytes per pixel with no padding, so a row is size.x * 4 bytes long.
  if (!stbi_write_png(path.c_str(), size.x, size.y, 4, pixels.data(), size.x * 4))
    return fail("cannot write " + path);
  return true;
}

}  // namespace engine

// Registers a factory under the render order; the renderer itself is made when the factory is
// called with the options.
SKY_SUBSYSTEM(engine::kOrderRender, [](const engine::EngineOptions& options) {
  return std::make_unique<engine::Renderer>(options);
})
