#pragma once
// The rendering subsystem. Headless (EngineOptions::headless) it opens nothing
// and draws nothing; the render components still keep their data and particles
// still simulate. Otherwise it opens the window (1280x720, resizable; F11 or
// Alt+Enter for fullscreen, F3 for the developer overlay) and, in its render
// hook, draws the camera of highest depth: sky, sun shadows, lit meshes, fog,
// particles and lines, then the registered overlay sources. It then presents
// and pumps the window's events for the next frame's input. Closing the window
// asks the application to quit (AppServices::quit).

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Subsystem.h"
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
  std::vector<uint8_t> readPixels(glm::ivec2* size) const;

  // Counters of the last drawn frame.
  const RenderStats& stats() const { return stats_; }
  void setDeveloperOverlayVisible(bool visible);

  void render(Engine& engine) override;

 private:
  struct Gpu;
  void drawScene(Engine& engine);

  std::unique_ptr<Window> window_;
  std::unique_ptr<Gpu> gpu_;
  std::string windowError_;
  RenderStats stats_;
  int listener_ = 0;
  bool drewFrame_ = false;
};

}  // namespace engine
