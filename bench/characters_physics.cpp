// Physics cost of standing characters (the robot prefab with its ragdoll bones)
// placed on the streets of the "GamePlay" scene, headless: microseconds of the
// physics step per frame for none, 10, 40 and 100 characters.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "BenchDataDir.h"
#include "BenchEngine.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "state/GameConstants.h"

namespace {

void BM_CharacterPhysics(benchmark::State& state) {
  BenchDataDir data;
  engine::EngineOptions o;
  o.dataDir = data.path;
  auto game = bench::makeGameEngine(o);
  engine::Engine& e = *game;
  GameConstants::reset();
  if (!e.start("GamePlay")) state.SkipWithError(e.scenes().lastError().c_str());
  e.frame();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* c = e.scenes().instantiatePrefab("Robot");
    // On the x = 0 avenue, 3 m apart.
    c->transform().setPosition(
        {static_cast<float>(i % 2) * 3 - 1.5f, 0.05f, -200 + static_cast<float>(i / 2) * 3});
  }
  for (int i = 0; i < 60; ++i) e.frame();
  const size_t physicsIndex = bench::subsystemIndex<engine::Physics>(e);
  double physics = 0;
  long frames = 0;
  for (auto _ : state) {
    for (int i = 0; i < 600; ++i) {
      e.frame();
      physics += e.lastFrameSubsystemMicros()[physicsIndex];
      ++frames;
    }
  }
  state.counters["physics_us"] = physics / frames;
}
BENCHMARK(BM_CharacterPhysics)
    ->Arg(0)
    ->Arg(10)
    ->Arg(40)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
