// Draws the RenderDemo scene at 1280x720 and reports the time per frame, draw
// calls and triangles. Needs a display (run under xvfb-run); without one it
// reports the skip. `--screenshot=file.png` also saves the last frame.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstring>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SubsystemRegistry.h"
#include "platform/render/Renderer.h"

namespace {

std::string gScreenshot;

void BM_RenderDemo(benchmark::State& state) {
  engine::EngineOptions o;
  o.headless = false;
  o.contentRoots = {SKYGUARD_CONTENT_DIR};
  engine::Engine engine(o);
  engine::addRegisteredSubsystems(engine);
  auto* renderer = engine.subsystem<engine::Renderer>();
  if (!renderer || !renderer->window()) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  if (!engine.start("RenderDemo")) {
    state.SkipWithError(engine.scenes().lastError().c_str());
    return;
  }
  for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);  // particles fill in, batches build
  double renderMs = 0;
  for (auto _ : state) {
    engine.frame(1.0f / 60);
    glFinish();  // count the GPU's work, not just its queueing
    renderMs += renderer->stats().frameMilliseconds;
  }
  const auto& s = renderer->stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["static_batches"] = s.staticBatches;
  state.counters["particles"] = s.particles;
  state.counters["render_cpu_ms"] = renderMs / static_cast<double>(state.iterations());
  if (!gScreenshot.empty()) {
    std::string error;
    if (!renderer->saveScreenshot(gScreenshot, &error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_RenderDemo)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--screenshot=", 13) == 0) gScreenshot = argv[i] + 13;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
