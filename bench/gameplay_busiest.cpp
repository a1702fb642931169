// The busiest kill level of the "GamePlay" scene (the most cars, walkers and
// enemies at once), headless, for one minute at 1/60 s per frame, with every
// enemy hunting the hero: the cost per frame of the game's components, the
// physics and the navigation, each reported, and their sum against the 1 ms
// budget. Then how that cost grows with the number of cars, of walkers and of
// enemies (10, 40, 100, 400 each). The animation of the characters is reported
// beside it.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchDataDir.h"
#include "BenchEngine.h"
#include "hero/Player.h"
#include "npc/EnemyAI.h"
#include "npc/EnemyAI2.h"
#include "npc/TrafficCars.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/kits/SplinePathMover.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "state/GameConstants.h"
#include "state/Tags.h"

namespace {

struct Level {
  std::unique_ptr<engine::Engine> engine;
  engine::SceneObject* root = nullptr;
};

std::vector<engine::SceneObject*> enemiesOf(engine::SceneObject& root) {
  std::vector<engine::SceneObject*> out;
  for (EnemyAI* e : root.getComponentsInChildren<EnemyAI>()) out.push_back(&e->object());
  for (EnemyAI2* e : root.getComponentsInChildren<EnemyAI2>()) out.push_back(&e->object());
  return out;
}

std::vector<engine::SplinePathMover*> walkerMoversOf(engine::SceneObject& root) {
  std::vector<engine::SplinePathMover*> out;
  for (auto* mover : root.getComponentsInChildren<engine::SplinePathMover>())
    if (mover->object().compareTag(Tags::Pedestrian) && !mover->object().isDestroying())
      out.push_back(mover);
  return out;
}

int walkersOf(engine::SceneObject& root) {
  return static_cast<int>(walkerMoversOf(root).size());
}

// `count` walkers in all: copies of the level's own ones set off a fraction of their
// paths further on (or the last ones removed).
void setWalkers(engine::World& world, engine::SceneObject& root, int count) {
  std::vector<engine::SplinePathMover*> walkers = walkerMoversOf(root);
  const int have = static_cast<int>(walkers.size());
  for (int i = std::max(count, 0); i < have; ++i) world.destroy(walkers[i]->object());
  if (have == 0 || count <= have) return;
  const int missing = count - have;
  const int rounds = (missing + have - 1) / have;
  for (int j = 0; j < missing; ++j) {
    engine::SceneObject& original = walkers[j % have]->object();
    engine::SceneObject& copy = world.instantiate(original, original.parent());
    const int round = j / have + 1;
    auto* mover = copy.getComponent<engine::SplinePathMover>();
    const size_t n = mover->pointCount();
    const size_t shift = n * round / (rounds + 1) + static_cast<size_t>(round);
    if (n > 0) mover->startIndex = static_cast<int>((mover->startIndex + shift) % n);
  }
}

// Loads level `n` and plays past its opening and briefing.
Level play(const std::filesystem::path& data, int n) {
  Level l;
  engine::EngineOptions o;
  o.dataDir = data;
  l.engine = bench::makeGameEngine(o);
  l.engine->settings().setInt(GameConstants::tutorial, 1);
  GameConstants::reset();
  GameConstants::activeLevel = n;
  if (!l.engine->start("GamePlay")) throw std::runtime_error(l.engine->scenes().lastError());
  engine::World& world = l.engine->world();
  engine::SceneObject* close = world.findPath("DialogCanvas/Dialog/Close");
  for (int i = 0; i < 60 * 10 && !close->activeInHierarchy(); ++i) l.engine->frame();
  close->getComponent<engine::Button>()->click();
  l.engine->frame();
  // The hero only walks about here: it outlasts the enemies it stirs up.
  world.findPath("Hero")->getComponent<Player>()->currentHealth = 1 << 30;
  l.root = world.findPath("Levels/Level" + std::to_string(n));
  return l;
}

// Every enemy of the level hunts the hero; `count` enemies in all (copies of the level's
// first one are added beside it, or the last ones removed).
void setEnemies(Level& l, int count) {
  std::vector<engine::SceneObject*> enemies = enemiesOf(*l.root);
  engine::World& world = l.engine->world();
  for (int i = static_cast<int>(enemies.size()); i < count && !enemies.empty(); ++i) {
    engine::SceneObject& original = *enemies[static_cast<size_t>(i) % enemies.size()];
    engine::SceneObject& copy =
        world.instantiate(original, &original.transform().parent()->object());
    copy.transform().setPosition(original.transform().position() +
                                 engine::Vec3(2.0f * static_cast<float>(i / 8 + 1), 0, 2));
  }
  for (size_t i = static_cast<size_t>(count); i < enemies.size(); ++i) world.destroy(*enemies[i]);
  l.engine->frame();
  // They hunt for the whole minute: none dies on the way (to a passing car, say).
  for (engine::SceneObject* e : enemiesOf(*l.root)) {
    if (auto* ai = e->getComponent<EnemyAI>()) {
      ai->currentHealth = 1 << 30;
      ai->playerDetected = true;
      ai->changeAnimatorBool(AnimatorParams::PlayerDetected, true);
    }
    if (auto* ai = e->getComponent<EnemyAI2>()) {
      ai->currentHealth = 1 << 30;
      ai->playerDetected = true;
      ai->changeAnimatorBool(AnimatorParams::PlayerDetected, true);
    }
  }
}

// The kill level with the most cars, walkers and enemies (SKYGUARD_BENCH_LEVEL names it
// outright, to spare a slow profiler the search).
int busiestLevel(const std::filesystem::path& data) {
  if (const char* named = std::getenv("SKYGUARD_BENCH_LEVEL")) return std::atoi(named);
  int best = 1, most = -1;
  for (int n : {1, 2, 3, 4, 6, 7, 8}) {
    Level l = play(data, n);
    const int load = static_cast<int>(TrafficCars::all(l.engine->world()).size()) +
                     walkersOf(*l.root) + static_cast<int>(enemiesOf(*l.root).size());
    if (load > most) {
      most = load;
      best = n;
    }
  }
  return best;
}

double threadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// One minute of play at 1/60 s, the hero walking about; `afterFrame` after each frame.
// Its own function, so that a profiler can count it alone
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*playOneMinute*').
template <class AfterFrame>
[[gnu::noinline]] void playOneMinute(engine::Engine& e, AfterFrame&& afterFrame) {
  for (int i = 0; i < 60 * 60; ++i) {
    if (auto* input = e.subsystem<engine::Input>()) {
      input->setAxis("Vertical", (i / 240) % 3 ? 1.0f : 0.0f);
      input->setAxis("Horizontal", (i / 300) % 2 ? 0.6f : -0.6f);
    }
    e.frame();
    afterFrame();
  }
}

// Arguments: cars, enemies and walkers (-1: as placed).
void BM_BusiestLevelOneMinute(benchmark::State& state) {
  BenchDataDir data;
  static const int level = busiestLevel(data.path);
  Level l = play(data.path, level);
  engine::Engine& e = *l.engine;
  if (state.range(0) >= 0) TrafficCars::setCount(e.world(), static_cast<int>(state.range(0)));
  if (state.range(2) >= 0) setWalkers(e.world(), *l.root, static_cast<int>(state.range(2)));
  setEnemies(l, state.range(1) >= 0 ? static_cast<int>(state.range(1))
                                    : static_cast<int>(enemiesOf(*l.root).size()));
  e.frame();
  const double enemies = static_cast<double>(enemiesOf(*l.root).size());
  const size_t physics = bench::subsystemIndex<engine::Physics>(e);
  const size_t navigation = bench::subsystemIndex<engine::Navigation>(e);
  const size_t animation = bench::subsystemIndex<engine::AnimationSystem>(e);
  double components = 0, physicsUs = 0, navigationUs = 0, animationUs = 0, wall = 0, cpu = 0;
  long frames = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = threadCpuMicros();
    playOneMinute(e, [&] {
      components += e.lastFrameComponentMicros();
      physicsUs += e.lastFrameSubsystemMicros()[physics];
      navigationUs += e.lastFrameSubsystemMicros()[navigation];
      animationUs += e.lastFrameSubsystemMicros()[animation];
      ++frames;
    });
    wall +=
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    cpu += threadCpuMicros() - c0;
  }
  const double gameplay = components / frames, phys = physicsUs / frames,
               nav = navigationUs / frames;
  state.counters["level"] = level;
  state.counters["cars"] = static_cast<double>(TrafficCars::all(e.world()).size());
  state.counters["walkers"] = walkersOf(*l.root);
  state.counters["enemies"] = enemies;
  state.counters["gameplay_us"] = gameplay;
  state.counters["physics_us"] = phys;
  state.counters["navigation_us"] = nav;
  state.counters["animation_us"] = animationUs / frames;
  state.counters["total_us"] = gameplay + phys + nav;
  state.counters["of_1ms_budget_pct"] = (gameplay + phys + nav) / 10.0;
  state.counters["frame_us"] = wall / frames;
  // On a loaded machine the thread is off the CPU for part of each frame, which the per-part
  // figures (wall time) include; cpu_share is the part of the run it was on it, and the
  // *_cpu figures scale the parts by it.
  const double share = wall > 0 ? std::min(1.0, cpu / wall) : 1.0;
  state.counters["cpu_share"] = share;
  state.counters["frame_cpu_us"] = cpu / frames;
  state.counters["total_cpu_us"] = (gameplay + phys + nav) * share;
}
BENCHMARK(BM_BusiestLevelOneMinute)
    ->ArgNames({"cars", "enemies", "walkers"})
    ->Args({-1, -1, -1})
    ->Args({10, -1, -1})
    ->Args({40, -1, -1})
    ->Args({100, -1, -1})
    ->Args({400, -1, -1})
    ->Args({-1, 10, -1})
    ->Args({-1, 40, -1})
    ->Args({-1, 100, -1})
    ->Args({-1, 400, -1})
    ->Args({-1, -1, 10})
    ->Args({-1, -1, 40})
    ->Args({-1, -1, 100})
    ->Args({-1, -1, 400})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
