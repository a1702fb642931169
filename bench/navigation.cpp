// Navigation figures: building the mesh of a city-sized block grid (built and
// loaded from the cache), and stepping a crowd of 50 agents walking it.

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/Navigation.h"

using namespace engine;

namespace {

constexpr int kBlocks = 10;         // per side
constexpr float kBlockPitch = 100;  // metres, street centre to street centre
constexpr float kStreetWidth = 16;

// 1 km square of ground with 10 x 10 city blocks of four buildings each.
NavGeometry city() {
  // Nothing here is random, so each call returns the same boxes and a mesh cached for one call
  // fits the next.
  NavGeometry g;
  const float half = kBlocks * kBlockPitch / 2;
  // With half at 500 the slab spans -500 to 500 on both axes, its top at y = 0 where the buildings
  // start.
  g.addBox({-half, -1, -half}, {half, 0, half});
  const float lot = (kBlockPitch - kStreetWidth) / 2;
  for (int bz = 0; bz < kBlocks; ++bz)
    for (int bx = 0; bx < kBlocks; ++bx)
      for (int k = 0; k < 4; ++k) {
        // k % 2 picks the column and k / 2 the row of a 42 m lot. In block 0 the lots start at x =
        // -492 and -450; the 1 m inset below leaves buildings 40 m wide with 2 m between them.
        const float x = -half + bx * kBlockPitch + kStreetWidth / 2 + (k % 2) * lot;
        const float z = -half + bz * kBlockPitch + kStreetWidth / 2 + (k / 2) * lot;
        const float height = 10.0f + static_cast<float>((bx * 7 + bz * 13 + k * 5) % 50);
        g.addBox({x + 1, 0, z + 1}, {x + lot - 1, height, z + lot - 1});
      }
  return g;
}

// A street crossing: always walkable.
Vec3 crossing(Random& random) {
  const float half = kBlocks * kBlockPitch / 2;
  // A draw of 1 gives -400, midway between the first block's lots, which end at -408, and the
  // second's, which start at -392. The braces fix the order of the draws: x, then z.
  return {-half + kBlockPitch * static_cast<float>(random.range(1, kBlocks)), 0,
          -half + kBlockPitch * static_cast<float>(random.range(1, kBlocks))};
}

void BM_BuildCityNavMesh(benchmark::State& state) {
  const NavGeometry geometry = city();
  NavMeshConfig config;
  config.buildThreads = static_cast<int>(state.range(0));
  config.partition = static_cast<NavPartition>(state.range(1));
  NavMeshTiles tiles;
  for (auto _ : state) {
    // An empty string means success; the counters below describe the last build.
    const std::string error = buildNavMeshTiles(geometry, config, tiles);
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
  size_t bytes = 0;
  for (auto& t : tiles.tiles) bytes += t.size();
  state.counters["tiles"] = static_cast<double>(tiles.tiles.size());
  state.counters["meshKiB"] = static_cast<double>(bytes) / 1024;
  state.counters["triangles"] = static_cast<double>(geometry.triangleCount());
}
// Arguments: build threads (0: all), partition (watershed, monotone, layers).
BENCHMARK(BM_BuildCityNavMesh)
    ->ArgsProduct({{1, 0}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LoadCachedCityNavMesh(benchmark::State& state) {
  const NavGeometry geometry = city();
  const auto folder = std::filesystem::temp_directory_path() / "skyguard-bench-navmesh";
  Navigation nav(folder);
  nav.build(geometry);  // fills the cache
  for (auto _ : state) benchmark::DoNotOptimize(nav.build(geometry));
  // 1 when the last timed build came from the cache, which shows that the loop measured loading.
  state.counters["fromCache"] = nav.lastBuildFromCache();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadCachedCityNavMesh)->Unit(benchmark::kMillisecond);

void BM_CrowdStep(benchmark::State& state) {
  EngineOptions options;
  Engine engine(options);
  engine.addSubsystem(std::make_unique<Navigation>());
  Navigation& nav = *engine.subsystem<Navigation>();
  nav.build(city());
  Random random(7);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < state.range(0); ++i) {
    SceneObject& o = engine.world().create("agent");
    // The shift of up to 5 m spreads agents that drew the same crossing, and stays within the
    // street's 8 m half width.
    o.transform().setPosition(crossing(random) + Vec3(random.range(-5.0f, 5.0f), 0, 0));
    agents.push_back(o.addComponent<NavMeshAgent>());
    agents.back()->setDestination(crossing(random));
  }
  nav.step(1.0f / 60);
  for (auto _ : state) {
    // An agent within 1 m of its goal gets another, or the crowd would come to rest and later
    // steps would time standing agents.
    for (NavMeshAgent* a : agents)
      if (a->remainingDistance() < 1) a->setDestination(crossing(random));
    nav.step(1.0f / 60);
  }
  int walking = 0;
  // Counts the agents still moving faster than 0.5 m/s after the last step.
  for (NavMeshAgent* a : agents) walking += glm::length(a->velocity()) > 0.5f;
  state.counters["walking"] = walking;
}
BENCHMARK(BM_CrowdStep)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  log().setEcho(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
