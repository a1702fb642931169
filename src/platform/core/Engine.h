#pragma once
// The engine: owns the world, the clock, the scheduler, the stored settings and
// the application services, and runs the frame loop (order in docs/frame.md).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AppConfig.h"
#include "platform/core/AppServices.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Settings.h"
#include "platform/core/Subsystem.h"
#include "platform/core/World.h"

namespace engine {

struct EngineOptions {
  std::filesystem::path dataDir;                    // empty: settings stay in memory
  std::vector<std::filesystem::path> contentRoots;  // searched in order
  uint64_t seed = 1;
  bool headless = true;
  float frameTime = 1.0f / 60.0f;  // fixed frame duration in headless mode
  std::string windowTitle;         // the application's name, shown on its window
  std::string windowIcon;          // a PNG under a content root shown as its icon; empty: none
  // Window and renderer choices; unset ones come from the stored settings (the
  // last window size and fullscreen state, the quality level) or defaults.
  int windowWidth = 0, windowHeight = 0;  // 0: stored or 1280x720
  int fullscreen = -1;                    // -1: stored, 0: windowed, 1: fullscreen
  std::string quality;                    // "low", "medium", "high", "automatic"; empty: as stored
};

class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (the last one created and not yet destroyed).
  static Engine& current();
  static bool exists();

  const EngineOptions& options() const { return options_; }
  World& world() { return *world_; }
  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  Settings& settings() { return settings_; }
  AppConfig& config() { return config_; }
  AppServices& app() { return app_; }
  SceneLoader& scenes() { return scenes_; }
  Random& random() { return random_; }

  void addSubsystem(std::unique_ptr<Subsystem> s) { subsystems_.push_back(std::move(s)); }
  const std::vector<std::unique_ptr<Subsystem>>& subsystems() const { return subsystems_; }
  template <class T>
  T* subsystem() const {
    for (auto& s : subsystems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Runs the start-up calls, then loads `scene`. False if the scene cannot be loaded.
  bool start(const std::string& scene);
  // One frame of `dt` unscaled seconds (the fixed frame time when omitted).
  void frame();
  void frame(float dt);
  // The quitting path: onApplicationQuit for components, quit listeners, save
  // settings. Runs once; later calls do nothing.
  void shutdown();
  bool isShutDown() const { return shutDown_; }

  // Whether the application is away (its window without the focus, minimised or hidden, the
  // app in the background). Each change reaches the components as onApplicationPause.
  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return applicationPaused_; }

  // Cost of the last frame, microseconds: per subsystem (all its hooks, in the order of
  // subsystems()) and for the components' hooks, routines and delayed calls.
  const std::vector<double>& lastFrameSubsystemMicros() const { return subsystemMicros_; }
  double lastFrameComponentMicros() const { return componentMicros_; }

 private:
  EngineOptions options_;
  Clock clock_;
  Scheduler scheduler_{clock_};
  Settings settings_;
  AppConfig config_;
  AppServices app_;
  Random random_;
  std::unique_ptr<World> world_;
  SceneLoader scenes_{*this};
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  double fixedAccumulator_ = 0;
  std::vector<double> subsystemMicros_;
  double componentMicros_ = 0;
  bool shutDown_ = false;
  bool applicationPaused_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
