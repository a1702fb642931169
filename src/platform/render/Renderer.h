#pragma once
// The rendering subsystem. Headless (EngineOptions::headless) it opens nothing
// and draws nothing; the render components still keep their data and particles
// still simulate. Otherwise it opens the window (the size and fullscreen state
// of the options, else the last ones stored, else 1280x720 windowed; F11 or
// Alt+Enter for fullscreen, F3 for the developer overlay, F4 for the next
// quality level; the quality choice is read and stored headless too) and, in its render hook, draws
// the camera of highest depth: sun shadows, lit meshes, fog, sky, particles and lines, then the
// registered overlay sources at the window's full resolution. It then presents and pumps the
// window's events for the next frame's input. Closing the window asks the application to quit
// (AppServices::quit).

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/render/QualityProbe.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/gl/FrameData.h"

namespace engine {

struct EngineOptions;
class MeshRenderer;
class Window;

class Renderer : public Subsystem {
 public:
  explicit Renderer(const EngineOptions& options);
  ~Renderer() override;

  // Null when headless or when the window could not be opened (see windowError).
  Window* window() const;
  const std::string& windowError() const { return windowError_; }
  // The window's close button was pressed.
  bool quitRequestedByWindow() const;

  // Writes the last drawn frame (scene and overlay, not the developer overlay) as
  // a PNG. False with `error` set when headless, before the first frame, or when
  // the file cannot be written.
  bool saveScreenshot(const std::string& path, std::string* error);
  // The last drawn frame, RGBA, top row first; empty when nothing was drawn.
  std::vector<uint8_t> readPixels(glm::ivec2* size);

  // Counters of the last drawn frame.
  const RenderStats& stats() const { return stats_; }
  void setDeveloperOverlayVisible(bool visible);

  // The level in use.
  RenderQuality quality() const { return quality_; }
  // The level is chosen from the machine (a fresh install, or the player asked for it).
  bool automaticQuality() const { return automatic_; }
  // Switches the level now and stores it as the player's choice.
  void setQuality(RenderQuality quality);
  // Hands the choice back to the machine and stores that: as at first start, the
  // level is measured in the first view, in scenes loaded after it, and again
  // after a minute of play (QualityProbe); the log says what it chose and why.
  void setAutomaticQuality();
  // The share of the window's pixels the scene is drawn at (the interface is
  // always drawn at full resolution). 0 lets it follow the frame rate (the
  // default): it drops while frames take longer than 1/60 s, down to the
  // quality level's minimum, and climbs back when there is time to spare. Frames
  // paced by vsync come 1/60 s apart however little they cost, so whether there
  // is time to spare is told by a frame measured now and then (MeasuredFrames.h).
  void setRenderScale(float scale);
  float renderScale() const { return scale_; }
  bool dynamicResolution() const { return fixedScale_ == 0; }
  // Off, the scene's draws are made as usual but nothing is rasterised: for
  // measuring what submitting a frame costs the CPU (RenderStats::sceneMilliseconds).
  void setRasterization(bool on) { rasterize_ = on; }
  // A stand-in for a faster or slower machine: frames count as taking `ms` each
  // for the automatic level and the dynamic resolution (0: as the clock says).
  // `paced`: as under vsync, frames that are not measured come no faster than
  // 1/60 s apart.
  void setFrameTimeStandIn(double ms, bool paced = false) {
    standInMs_ = ms;
    standInPaced_ = paced;
  }

  void beginFrame(Engine& engine) override;
  void render(Engine& engine) override;

 private:
  struct Gpu;
  void chooseForThisMachine();
  void applyQuality();
  void storeQualityChoice() const;
  void followFrameRate(Engine& engine);
  double frameGapMs(std::chrono::steady_clock::time_point now, bool measured) const;
  void probeQuality(Engine& engine, double ms);
  void stopProbing();
  void rememberWindow(Engine& engine);
  struct GatherFrame;
  struct Placement;
  void drawScene(Engine& engine);
  void gatherMoving(Engine& engine, const GatherFrame& frame, const QualitySettings& q);
  void addDrawItems(const MeshRenderer& r, const Placement& at, int extraDetail);
  bool buildScenePrograms();
  void warmUpPrograms();

  std::unique_ptr<Window> window_;
  std::unique_ptr<Gpu> gpu_;
  std::string windowError_;
  RenderStats stats_;
  int listener_ = 0;
  bool drewFrame_ = false;
  bool composed_ = false;  // the last frame is in the screenshot image too
  enum class ScenePrograms { Unbuilt, Built, Failed };
  ScenePrograms scenePrograms_ = ScenePrograms::Unbuilt;
  bool programsWarm_ = false;
  RenderQuality quality_ = RenderQuality::Medium;
  bool automatic_ = true;
  static constexpr double kRecheckAfterMs = 60000;  // in view, before the level is measured again
  QualityProbe probe_;
  bool probeFirstView_ = false;  // automatic: the first view is still to be measured
  bool recheckDone_ = true;      // the re-check after a minute of play is behind
  uint64_t probedLoads_ = 0;     // the scene loads when the probe last started
  double viewedMs_ = 0;          // time in view since then
  const char* probeFor_ = "";    // what the probe measures, for the log
  bool viewedLastFrame_ = false;
  double standInMs_ = 0;
  bool standInPaced_ = false;
  bool cycleQuality_ = false;
  bool rasterize_ = true;
  bool softwareRaster_ = false;    // GL_RENDERER names a software rasteriser
  std::vector<int> sampleCounts_;  // multisample counts the driver offers, highest first
  int samples_ = 1;                // in use: the level's, as far as the driver offers it
  float fixedScale_ = 0;
  float scale_ = 1;
  double frameIntervalMs_ = 0;  // smoothed time between renders
  int framesSinceScale_ = 0;
  // Below full scale, one frame in `climbCheckEvery_` is measured to see whether
  // the scale may climb; the wait doubles while it finds no time to spare.
  static constexpr int kClimbCheckFrames = 30;
  static constexpr int kClimbCheckMostFrames = 480;
  int climbCheckEvery_ = kClimbCheckFrames;
  bool climbCheck_ = false;  // the frame being drawn is measured for the climb
  int framesDrawn_ = 0;
  std::chrono::steady_clock::time_point lastRender_{};
  std::chrono::steady_clock::time_point frameStarted_{};
  double measuredMs_ = 0;  // the last frame measured by its own cost (MeasuredFrames.h), or 0
};

}  // namespace engine
