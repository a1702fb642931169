// The menu screens: how long each scene takes to load (validate, build, wake
// and run its first frame) and what one frame of it costs afterwards, headless
// (components, interface layout and pointers, audio) and, under a display,
// drawn at 1280x720. Run the drawn part under xvfb-run; without a display it
// reports the skip.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "BenchEngine.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace {

const char* const kScenes[] = {"MainMenu", "LevelSelection", "CharacterSelection",
                               "VehicleSelection", "Selection"};

std::unique_ptr<engine::Engine> makeEngine(bool headless) {
  engine::EngineOptions o;
  o.headless = headless;
  return bench::makeGameEngine(o);
}

void BM_MenuSceneLoad(benchmark::State& state) {
  const char* scene = kScenes[state.range(0)];
  state.SetLabel(scene);
  auto e = makeEngine(true);
  if (!e->start("MainMenu")) {
    state.SkipWithError(e->scenes().lastError().c_str());
    return;
  }
  for (auto _ : state) {
    std::string error;
    if (!e->scenes().loadNow(scene, &error)) state.SkipWithError(error.c_str());
    e->frame(1.0f / 60);
  }
}
BENCHMARK(BM_MenuSceneLoad)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_MenuFrameHeadless(benchmark::State& state) {
  const char* scene = kScenes[state.range(0)];
  state.SetLabel(scene);
  auto e = makeEngine(true);
  if (!e->start(scene)) {
    state.SkipWithError(e->scenes().lastError().c_str());
    return;
  }
  for (int i = 0; i < 30; ++i) e->frame(1.0f / 60);
  for (auto _ : state) e->frame(1.0f / 60);
}
BENCHMARK(BM_MenuFrameHeadless)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameDrawn(benchmark::State& state) {
  const char* scene = kScenes[state.range(0)];
  state.SetLabel(scene);
  auto e = makeEngine(false);
  auto* renderer = e->subsystem<engine::Renderer>();
  if (!renderer || !renderer->window()) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  if (!e->start(scene)) {
    state.SkipWithError(e->scenes().lastError().c_str());
    return;
  }
  for (int i = 0; i < 30; ++i) e->frame(1.0f / 60);
  for (auto _ : state) {
    e->frame(1.0f / 60);
    glFinish();  // count the GPU's work, not just its queueing
  }
  state.counters["draw_calls"] = renderer->stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
}
BENCHMARK(BM_MenuFrameDrawn)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
