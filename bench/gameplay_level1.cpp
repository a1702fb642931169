// Level 1 of the "GamePlay" scene, headless: the time to load the scene (fresh,
// on a data folder used before, and again in the same engine; the navigation
// mesh comes with the content, bench_navigation times building one) and the cost
// of one minute of play at 1/60 s per frame, split into the game's components
// and each engine subsystem (microseconds per frame, as counters).

#include <benchmark/benchmark.h>
#include <cxxabi.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "BenchDataDir.h"
#include "BenchEngine.h"
#include "npc/TrafficCars.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "state/GameConstants.h"

namespace {

std::unique_ptr<engine::Engine> makeEngine(const std::filesystem::path& data) {
  engine::EngineOptions o;
  o.dataDir = data;
  return bench::makeGameEngine(o);
}

// Starts the scene at level 1 and runs its first frame; seconds taken.
double loadLevel1(engine::Engine& e, benchmark::State& state) {
  GameConstants::reset();
  GameConstants::activeLevel = 1;
  const auto t0 = std::chrono::steady_clock::now();
  if (!e.start("GamePlay")) state.SkipWithError(e.scenes().lastError().c_str());
  e.frame();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::string shortName(const engine::Subsystem& s) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(s).name(), nullptr, nullptr, &status);
  std::string out = status == 0 ? name : typeid(s).name();
  std::free(name);
  if (out.rfind("engine::", 0) == 0) out = out.substr(8);
  return out;
}

// 0: a fresh engine and data folder; 1: a fresh engine on a data folder a run has used;
// 2: the scene loaded again in the same engine (a level restarted, or the game coming from its
// menus, which have made the sounds the scene shares with them, such as its music).
void BM_LoadGamePlay(benchmark::State& state) {
  const bool cached = state.range(0) >= 1;
  const bool again = state.range(0) == 2;
  BenchDataDir data;
  if (cached) {
    auto warm = makeEngine(data.path);
    loadLevel1(*warm, state);
  }
  for (auto _ : state) {
    state.PauseTiming();
    BenchDataDir fresh;
    auto e = makeEngine(cached ? data.path : fresh.path);
    if (again) loadLevel1(*e, state);
    state.ResumeTiming();
    state.SetIterationTime(loadLevel1(*e, state));
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
  state.SetLabel(again    ? "loaded again in the same engine"
                 : cached ? "data folder used before"
                          : "fresh data folder");
}
BENCHMARK(BM_LoadGamePlay)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// One minute of level 1 with the hero walking and turning (stick held), per frame;
// with an argument, that many traffic cars in the level.
void BM_PlayLevel1OneMinute(benchmark::State& state) {
  BenchDataDir data;
  auto e = makeEngine(data.path);
  loadLevel1(*e, state);
  if (state.range(0) > 0) {
    TrafficCars::setCount(e->world(), static_cast<int>(state.range(0)));
    e->frame();
  }
  state.counters["cars"] = static_cast<double>(TrafficCars::all(e->world()).size());
  constexpr int kFrames = 60 * 60;
  std::vector<double> subsystemTotals(e->subsystems().size(), 0.0);
  double componentTotal = 0;
  long frames = 0;
  double wallMicros = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
      if (auto* input = e->subsystem<engine::Input>()) {
        input->setAxis("Vertical", 1);
        input->setAxis("Horizontal", (i / 300) % 2 ? 0.5f : -0.5f);
      }
      e->frame();
      const auto& micros = e->lastFrameSubsystemMicros();
      for (size_t k = 0; k < micros.size() && k < subsystemTotals.size(); ++k)
        subsystemTotals[k] += micros[k];
      componentTotal += e->lastFrameComponentMicros();
      ++frames;
    }
    wallMicros +=
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["frame_us"] = wallMicros / frames;
  state.counters["components_us"] = componentTotal / frames;
  for (size_t k = 0; k < subsystemTotals.size(); ++k)
    state.counters[shortName(*e->subsystems()[k]) + "_us"] = subsystemTotals[k] / frames;
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_PlayLevel1OneMinute)
    ->Arg(0)
    ->Arg(10)
    ->Arg(40)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
