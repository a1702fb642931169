/*
 * Drives the game one frame at a time: clock, pending starts, as many fixed steps as the elapsed
 * time holds, update, delayed work, late update, rendering, then destruction and scene changes.
 * Subsystem hooks follow the component phase they depend on, and both are timed into totals reset
 * each frame. A quit request is acted on only once the frame is complete.
 */
#include "platform/core/Engine.h"

#include <cassert>
#include <chrono>

#include "platform/core/Log.h"

namespace engine {
namespace {
// With previous_ this forms a stack, so nested engines must be destroyed in reverse order of
// creation.
Engine* gCurrent = nullptr;
constexpr int kMaxFixedStepsPerFrame = 10;  // keeps a slow frame from spiralling
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), settings_(options_.dataDir), random_(options_.seed) {
  world_ = std::make_unique<World>(*this);
  config_.load(options_.contentRoots, options_.dataDir);
  app_.setHeadless(options_.headless);
  previous_ = gCurrent;
  gCurrent = this;
}

Engine::~Engine() {
  // Delayed work goes before the world, and the world before the subsystems, which therefore still
  // exist while components are torn down.
  scheduler_.clear();
  world_.reset();
  subsystems_.clear();
  gCurrent = previous_;
}

Engine& Engine::current() {
  assert(gCurrent && "no engine exists");
  return *gCurrent;
}

bool Engine::exists() {
  return gCurrent != nullptr;
}

bool Engine::start(const std::string& scene) {
  for (auto call : AppServices::startupCalls()) call(*this);
  return scenes_.loadNow(scene);
}

void Engine::setApplicationPaused(bool paused) {
  if (paused == applicationPaused_) return;
  applicationPaused_ = paused;
  log().info("application {}", paused ? "paused" : "resumed");
  world_->broadcastApplicationPause(paused);
}

void Engine::frame() {
  frame(options_.frameTime);
}

void Engine::frame(float dt) {
  using SteadyClock = std::chrono::steady_clock;
  subsystemMicros_.assign(subsystems_.size(), 0.0);
  componentMicros_ = 0;
  auto micros = [](SteadyClock::time_point since) {
    return std::chrono::duration<double, std::micro>(SteadyClock::now() - since).count();
  };
  // Runs `hook` on every subsystem, adding its time to that subsystem's total.
  auto eachSubsystem = [&](auto&& hook) {
    for (size_t i = 0; i < subsystems_.size(); ++i) {
      const auto t0 = SteadyClock::now();
      hook(*subsystems_[i]);
      subsystemMicros_[i] += micros(t0);
    }
  };
  auto components = [&](auto&& work) {
    const auto t0 = SteadyClock::now();
    work();
    componentMicros_ += micros(t0);
  };

  clock_.beginFrame(dt);
  eachSubsystem([&](Subsystem& s) { s.beginFrame(*this); });
  components([&] { world_->startPending(); });

  // Scaled time, so a time scale of 0 adds nothing and no fixed step runs.
  fixedAccumulator_ += clock_.deltaTime();
  const double step = clock_.fixedDeltaTime();
  int steps = 0;
  // At 1/60 s a frame, the first leaves 0.0167 and runs no step; the second reaches 0.0333, runs
  // one and keeps 0.0133.
  while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
    clock_.setInFixedStep(true);
    components([&] { world_->runFixedUpdate(); });
    eachSubsystem([&](Subsystem& s) { s.fixedStep(*this, static_cast<float>(step)); });
    clock_.setInFixedStep(false);
    fixedAccumulator_ -= step;
    ++steps;
    components([&] { world_->startPending(); });
  }
  // Drops the backlog: from 0.5 s, ten steps use 0.2 and the other 0.3 is never simulated.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

  components([&] { world_->runUpdate(); });
  eachSubsystem([&](Subsystem& s) { s.afterUpdate(*this); });
  components([&] {
    scheduler_.runDue();
    world_->runLateUpdate();
  });
  eachSubsystem([&](Subsystem& s) { s.afterLateUpdate(*this); });
  eachSubsystem([&](Subsystem& s) { s.render(*this); });
  world_->flushDestroyed(clock_.time());
  scenes_.applyPending();
  if (app_.quitRequested()) shutdown();
}

void Engine::shutdown() {
  if (shutDown_) return;
  // Set first, so a quit hook calling shutdown again returns at once.
  shutDown_ = true;
  world_->broadcastQuit();
  app_.notifyQuitListeners();
  // Last, so settings changed by quit handlers are saved too.
  settings_.saveIfDirty();
}

}  // namespace engine
