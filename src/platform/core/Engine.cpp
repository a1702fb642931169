#include "platform/core/Engine.h"

#include <cassert>

#include "platform/core/Log.h"

namespace engine {
namespace {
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

void Engine::frame() {
  frame(options_.frameTime);
}

void Engine::frame(float dt) {
  clock_.beginFrame(dt);
  for (auto& s : subsystems_) s->beginFrame(*this);
  world_->startPending();

  fixedAccumulator_ += clock_.deltaTime();
  const double step = clock_.fixedDeltaTime();
  int steps = 0;
  while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
    clock_.setInFixedStep(true);
    world_->runFixedUpdate();
    for (auto& s : subsystems_) s->fixedStep(*this, static_cast<float>(step));
    clock_.setInFixedStep(false);
    fixedAccumulator_ -= step;
    ++steps;
    world_->startPending();
  }
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

  world_->runUpdate();
  for (auto& s : subsystems_) s->afterUpdate(*this);
  scheduler_.runDue();
  world_->runLateUpdate();
  for (auto& s : subsystems_) s->afterLateUpdate(*this);
  for (auto& s : subsystems_) s->render(*this);
  world_->flushDestroyed(clock_.time());
  scenes_.applyPending();
  if (app_.quitRequested()) shutdown();
}

void Engine::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  world_->broadcastQuit();
  app_.notifyQuitListeners();
  settings_.saveIfDirty();
}

}  // namespace engine
