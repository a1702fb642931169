// Cost of loading a scene file: objects per second should not fall as the file
// grows (loading is linear in the number of objects and components).
// Each object carries a child and a component with a reference to the object before it.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SubsystemRegistry.h"

namespace {

namespace fs = std::filesystem;

// content/scenes/<name>.json in a fresh folder, removed at the end.
class GeneratedContent {
 public:
  GeneratedContent() {
    root_ = fs::temp_directory_path() / fmt::format("skyguard-bench-{}", ::getpid());
    fs::create_directories(root_ / "scenes");
  }
  ~GeneratedContent() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(root_ / "scenes" / (name + ".json")) << text;
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

std::string manyObjects(int count) {
  std::string s = "{\"objects\":[\n";
  for (int i = 0; i < count; ++i) {
    s += fmt::format(
        "{}{{\"name\":\"O{}\",\"position\":[{},0,1],\"children\":[{{\"name\":\"Child\"}}],"
        "\"components\":[{{\"type\":\"CarCamera\",\"car\":{}}}]}}\n",
        i ? "," : "", i, i, i ? fmt::format("\"O{}/Child\"", i - 1) : "null");
  }
  return s + "]}\n";
}

std::string manyComponents(int count) {
  std::string s = "{\"objects\":[{\"name\":\"Crowded\",\"components\":[\n";
  for (int i = 0; i < count; ++i)
    s += fmt::format("{}{{\"type\":\"CarCamera\",\"distance\":{}}}\n", i ? "," : "", i % 10 + 1);
  return s + "]}]}\n";
}

std::string manyBoxColliders(int count) {
  std::string s = "{\"objects\":[{\"name\":\"Walls\",\"components\":[\n";
  for (int i = 0; i < count; ++i)
    s += fmt::format("{}{{\"type\":\"BoxCollider\",\"center\":[{},0,0]}}\n", i ? "," : "", i);
  return s + "]}]}\n";
}

void loadRepeatedly(benchmark::State& state, const std::string& text, int items,
                    bool withSubsystems = false) {
  GeneratedContent content;
  content.write("Generated", text);
  engine::EngineOptions options;
  options.contentRoots = {content.root()};
  engine::Engine e{options};
  if (withSubsystems) engine::addRegisteredSubsystems(e);
  for (auto _ : state) {
    if (!e.scenes().loadNow("Generated")) state.SkipWithError("the scene did not load");
    if (withSubsystems) e.frame();  // physics builds what was loaded in its first step
  }
  state.SetItemsProcessed(state.iterations() * items);
}

void BM_LoadTopLevelObjects(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  loadRepeatedly(state, manyObjects(count), count);
}
BENCHMARK(BM_LoadTopLevelObjects)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_LoadComponentsOnOneObject(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  loadRepeatedly(state, manyComponents(count), count);
}
BENCHMARK(BM_LoadComponentsOnOneObject)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Colliders on one object, in a row, with physics running: each load builds them, and its
// first frame puts them into the physics world.
void BM_LoadBoxCollidersOnOneObject(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  loadRepeatedly(state, manyBoxColliders(count), count, true);
}
BENCHMARK(BM_LoadBoxCollidersOnOneObject)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
