// The "GamePlay" city drawn in a window at 1280x720 (run under xvfb-run; on this
// machine that is Mesa's software rasteriser): from the street (the game's own
// camera at the level 1 start), in flight 100 m above that start, and in the
// busiest level (`--busiest-level=N`, default 8), each with its briefing closed. Each case reports
// per-frame figures as counters: wall time, process CPU time (all threads), render CPU time
// (medians and 95th percentiles), draw calls and triangles (every pass, the shadow map's included).
// `--quality=low|medium|high` picks the level (default: the one chosen for this machine),
// `--render-scale=S` the share of the pixels drawn (default 1; 0 lets the dynamic resolution follow
// the frame rate), `--window=WxH` the window's size (default 1280x720; the display must be as
// large). BM_Bare is the floor under them: an empty frame (nothing viewed) and the sky alone.
// BM_CrowdSubmission measures submitting 100 characters and 100
// cars in view; `--crowd-shot=FILE.png` saves that view.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_render_city
//
// Without a display every case reports the skip.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SubsystemRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/PerfStats.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "state/GameConstants.h"

namespace {

int gBusiestLevel = 8;
std::string gQuality;                     // empty: what the renderer picks for this machine
float gRenderScale = 1;                   // 0: dynamic resolution
std::string gCrowdShot;                   // a PNG of the crowd benchmark's view, rasterised
int gWindowWidth = 0, gWindowHeight = 0;  // 0: 1280x720
// Frames at a fixed 1/60 s before measuring: the level's opening plays out (the
// busiest level's fly-over and fade take 6.5 s), batches build, shaders compile.
constexpr int kSettleFrames = 420;
constexpr float kSettleStep = 1.0f / 60;

enum class View { Street, Flight, Busiest };

std::unique_ptr<engine::Engine> gEngine;
std::filesystem::path gDataDir;

engine::Engine* openEngine(benchmark::State& state) {
  if (!gEngine) {
    gDataDir = std::filesystem::temp_directory_path() /
               ("skyguard-render-bench-" + std::to_string(getpid()));
    engine::EngineOptions o;
    o.headless = false;
    o.dataDir = gDataDir;
    o.contentRoots = {SKYGUARD_CONTENT_DIR};
    o.quality = gQuality;
    o.windowWidth = gWindowWidth;
    o.windowHeight = gWindowHeight;
    gEngine = std::make_unique<engine::Engine>(o);
    engine::addRegisteredSubsystems(*gEngine);
  }
  auto* renderer = gEngine->subsystem<engine::Renderer>();
  if (!renderer || !renderer->window()) {
    state.SkipWithError("no display: run under xvfb-run");
    return nullptr;
  }
  renderer->setRenderScale(gRenderScale);
  return gEngine.get();
}

// The level as a returning player plays it: loaded, its opening played and its
// briefing closed if it opened, so the view has the game's interface over it, not the dimmed
// panels of the briefing and the first-run help.
bool loadLevel(engine::Engine& e, int level, benchmark::State& state) {
  GameConstants::reset();
  GameConstants::activeLevel = level;
  e.settings().setInt(GameConstants::tutorial, 1);
  std::string error;
  if (!e.scenes().loadNow("GamePlay", &error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  for (int i = 0; i < kSettleFrames; ++i) e.frame(kSettleStep);
  engine::SceneObject* close = e.world().findPath("DialogCanvas/Dialog/Close", false);
  auto* button = close ? close->getComponent<engine::Button>() : nullptr;
  if (close && close->activeInHierarchy() && button && button->clickable()) button->click();
  for (int i = 0; i < 60; ++i) e.frame(kSettleStep);
  return true;
}

// A camera above the game's camera, drawing instead of it, with its sky and fog.
void flyAbove(engine::Engine& e, float height) {
  engine::Camera* game = engine::Camera::drawing(e);
  engine::SceneObject& o = e.world().create("BenchFlightCamera");
  auto* c = o.addComponent<engine::Camera>();
  if (game) {
    c->fieldOfView = game->fieldOfView;
    c->farClip = game->farClip;
    c->skyColor = game->skyColor;
    c->horizonColor = game->horizonColor;
    c->fogDensity = game->fogDensity;
    c->depth = game->depth + 100;
    const engine::Vec3 p = game->transform().position();
    const engine::Vec3 f = game->transform().forward();
    o.transform().setPosition({p.x, height, p.z});
    o.transform().lookAt(o.transform().position() + engine::Vec3(f.x, -0.45f, f.z) * 10.0f);
  }
}

// Per-frame figures of `recorder` as the benchmark's counters.
void report(benchmark::State& state, const engine::PerfRecorder& recorder, engine::Engine& e) {
  state.counters["wall_ms_median"] = recorder.wallMs().median;
  state.counters["wall_ms_p95"] = recorder.wallMs().p95;
  state.counters["cpu_ms_median"] = recorder.cpuMs().median;
  state.counters["render_cpu_ms_median"] = recorder.renderMs().median;
  state.counters["fps"] = recorder.wallMs().median > 0 ? 1000.0 / recorder.wallMs().median : 0;
  state.counters["draw_calls"] = recorder.drawCalls().median;
  state.counters["triangles"] = recorder.triangles().median;
  state.counters["shadow_triangles"] = recorder.shadowTriangles().median;
  state.counters["render_scale"] = e.subsystem<engine::Renderer>()->renderScale();
  state.counters["quality"] = static_cast<double>(e.subsystem<engine::Renderer>()->quality());
}

void BM_City(benchmark::State& state) {
  const View view = static_cast<View>(state.range(0));
  engine::Engine* e = openEngine(state);
  if (!e) return;
  if (!loadLevel(*e, view == View::Busiest ? gBusiestLevel : 1, state)) return;
  if (view == View::Flight) {
    flyAbove(*e, 100);
    for (int i = 0; i < 10; ++i) e->frame();
  }
  engine::PerfRecorder recorder(*e);
  for (auto _ : state) recorder.frame();
  report(state, recorder, *e);
  state.SetLabel(view == View::Street   ? "street"
                 : view == View::Flight ? "flight 100 m"
                                        : "busiest level " + std::to_string(gBusiestLevel));
}
BENCHMARK(BM_City)->Arg(0)->Arg(1)->Arg(2)->Iterations(240)->Unit(benchmark::kMillisecond);

// The floor under every view: with nothing loaded, a frame without a camera
// (0: clearing and presenting) and one of the sky alone (1: a camera with
// nothing before it, its sky over the whole screen).
void BM_Bare(benchmark::State& state) {
  engine::Engine* e = openEngine(state);
  if (!e) return;
  e->world().unloadScene();
  if (state.range(0) == 1) {
    engine::SceneObject& o = e->world().create("BenchSkyCamera");
    o.addComponent<engine::Camera>();
    o.transform().lookAt(engine::Vec3(0, 0.2f, 1));
  }
  for (int i = 0; i < 60; ++i) e->frame(kSettleStep);
  engine::PerfRecorder recorder(*e);
  for (auto _ : state) recorder.frame();
  report(state, recorder, *e);
  state.SetLabel(state.range(0) == 1 ? "sky alone" : "empty frame");
}
BENCHMARK(BM_Bare)->Arg(0)->Arg(1)->Iterations(240)->Unit(benchmark::kMillisecond);

// Every rigid body under `o` held still, so the crowd stays where it was put.
void holdStill(engine::SceneObject& o) {
  for (auto* body : o.getComponentsInChildren<engine::Rigidbody>()) body->isKinematic = true;
}

// What submitting a frame costs the CPU with 100 characters and 100 cars in
// view: rows of them down the level 1 street, seen from 12 m up at its start;
// culling, detail, instancing and the draw calls, with rasterisation off so the
// software rasteriser's pixel work does not count. `submit_ms_median` is that
// time, `gather_ms_median` its share before any draw call (choosing cells,
// pieces and detail, instancing): the rest is the draw calls themselves and the
// driver's vertex work; `moving_drawn` the moving renderers drawn.
void BM_CrowdSubmission(benchmark::State& state) {
  engine::Engine* e = openEngine(state);
  if (!e || !loadLevel(*e, 1, state)) return;
  engine::Camera* game = engine::Camera::drawing(*e);
  if (!game) {
    state.SkipWithError("no camera");
    return;
  }
  // The street camera looks across the street: the street runs to its right.
  const engine::Transform& view = game->transform();
  const engine::Vec3 across = glm::normalize(engine::Vec3(view.forward().x, 0, view.forward().z));
  const engine::Vec3 along(-across.z, 0, across.x);
  const engine::Vec3 start(view.position().x, 0, view.position().z);
  flyAbove(*e, 12);
  engine::Camera* above = engine::Camera::drawing(*e);
  above->transform().setPosition(start + across * 4.0f + engine::Vec3(0, 12, 0));
  above->transform().lookAt(start + across * 4.0f + along * 40.0f);
  // Cars in four lanes nose to tail, characters in two rows beside them.
  for (int i = 0; i < 200; ++i) {
    const bool car = i >= 100;
    const int k = car ? i - 100 : i;
    const int row = car ? k / 25 : k / 50, place = car ? k % 25 : k % 50;
    const float side = car ? 1.0f + row * 2.2f : (row == 0 ? -0.5f : 10.5f);
    const float ahead = car ? 8 + place * 5.5f : 6 + place * 2.8f;
    engine::SceneObject* o = e->scenes().instantiatePrefab(car ? "Car" : "Pedestrian");
    if (!o) {
      state.SkipWithError("cannot place the crowd's prefabs");
      return;
    }
    o->transform().setPosition(start + across * side + along * ahead);
    o->transform().lookAt(o->transform().position() + (car ? along : -along));
    holdStill(*o);
  }
  for (int i = 0; i < 30; ++i) e->frame(kSettleStep);
  auto* renderer = e->subsystem<engine::Renderer>();
  renderer->setRasterization(false);
  std::vector<double> submit, submitCpu, gather, draws, triangles, drawn;
  for (auto _ : state) {
    e->frame();
    const engine::RenderStats& s = renderer->stats();
    submit.push_back(s.sceneMilliseconds);
    submitCpu.push_back(s.sceneCpuMilliseconds);
    gather.push_back(s.gatherMilliseconds);
    draws.push_back(s.drawCalls);
    triangles.push_back(static_cast<double>(s.triangles));
    drawn.push_back(s.renderers);
  }
  renderer->setRasterization(true);
  state.counters["submit_ms_median"] = engine::summarize(submit).median;
  state.counters["submit_ms_p95"] = engine::summarize(submit).p95;
  state.counters["submit_cpu_ms_median"] = engine::summarize(submitCpu).median;
  state.counters["gather_ms_median"] = engine::summarize(gather).median;
  state.counters["draw_calls"] = engine::summarize(draws).median;
  state.counters["triangles"] = engine::summarize(triangles).median;
  state.counters["moving_drawn"] = engine::summarize(drawn).median;
  state.SetLabel("100 characters and 100 cars in view, rasterisation off");
  if (!gCrowdShot.empty()) {
    e->frame();
    std::string error;
    if (!renderer->saveScreenshot(gCrowdShot, &error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_CrowdSubmission)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--busiest-level=", 16) == 0)
      gBusiestLevel = std::atoi(argv[i] + 16);
    else if (std::strncmp(argv[i], "--quality=", 10) == 0)
      gQuality = argv[i] + 10;
    else if (std::strncmp(argv[i], "--render-scale=", 15) == 0)
      gRenderScale = static_cast<float>(std::atof(argv[i] + 15));
    else if (std::strncmp(argv[i], "--crowd-shot=", 13) == 0)
      gCrowdShot = argv[i] + 13;
    else if (std::strncmp(argv[i], "--window=", 9) == 0)
      std::sscanf(argv[i] + 9, "%dx%d", &gWindowWidth, &gWindowHeight);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gEngine.reset();
  std::error_code ec;
  std::filesystem::remove_all(gDataDir, ec);
  return 0;
}
