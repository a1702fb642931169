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
#include "platform/render/RenderQuality.h"
#include "platform/render/gl/FrameData.h"

namespace engine {

struct EngineOptions;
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
  // Hands the choice back to the machine (as at first start: the GL renderer and a slow
  // first second decide) and stores that.
  void setAutomaticQuality();
  // The share of the window's pixels the scene is drawn at (the interface is
  // always drawn at full resolution). 0 lets it follow the frame rate (the
  // default): it drops while frames take longer than 1/60 s, down to the
  // quality level's minimum, and climbs back when there is time to spare.
  void setRenderScale(float scale);
  float renderScale() const { return scale_; }
  bool dynamicResolution() const { return fixedScale_ == 0; }
  // Off, the scene's draws are made as usual but nothing is rasterised: for
  // measuring what submitting a frame costs the CPU (RenderStats::sceneMilliseconds).
  void setRasterization(bool on) { rasterize_ = on; }

  void render(Engine& engine) override;

 private:
  struct Gpu;
  void chooseForThisMachine();
  void applyQuality();
  void storeQualityChoice() const;
  void followFrameRate();
  void rememberWindow(Engine& engine);
  void drawScene(Engine& engine);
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
  bool qualityChosenNow_ = false;  // chosen for this machine: may still drop after a slow second
  int probeFrom_ = 0;              // the frame that slow second is counted from
  bool cycleQuality_ = false;
  bool rasterize_ = true;
  float fixedScale_ = 0;
  float scale_ = 1;
  double frameIntervalMs_ = 0;  // smoothed time between renders
  int framesSinceScale_ = 0;
  int framesDrawn_ = 0;
  double firstSecondMs_ = 0;
  std::chrono::steady_clock::time_point lastRender_{};
};

}  // namespace engine
