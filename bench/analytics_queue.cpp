// The analytics service's durable queue: what one event costs the frame that
// logs it (a committed SQLite append in the data folder), and what sending a
// batch to the local collector costs.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchDataDir.h"
#include "platform/core/Engine.h"
#include "platform/core/SubsystemRegistry.h"
#include "platform/sdk/AnalyticsService.h"

namespace {

std::unique_ptr<engine::Engine> makeEngine(const std::filesystem::path& dataDir) {
  engine::EngineOptions o;
  o.dataDir = dataDir;
  auto e = std::make_unique<engine::Engine>(o);
  engine::addRegisteredSubsystems(*e);
  return e;
}

void BM_DesignEventAppend(benchmark::State& state) {
  BenchDataDir folder;
  auto e = makeEngine(folder.path);
  e->app().setInternetReachable(false);  // the queue only grows: appends alone
  auto* s = e->subsystem<engine::sdk::AnalyticsService>();
  s->initialize();
  int i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(s->designEvent("Bench:Event:" + std::to_string(++i)));
}
BENCHMARK(BM_DesignEventAppend)->Unit(benchmark::kMicrosecond);

void BM_SendBatchToCollector(benchmark::State& state) {
  BenchDataDir folder;
  auto e = makeEngine(folder.path);
  auto* s = e->subsystem<engine::sdk::AnalyticsService>();
  s->initialize();
  for (auto _ : state) {
    state.PauseTiming();
    e->app().setInternetReachable(false);
    for (int i = 0; i < state.range(0); ++i) s->designEvent("Bench:Batch:" + std::to_string(i));
    e->app().setInternetReachable(true);
    state.ResumeTiming();
    benchmark::DoNotOptimize(s->sendNow());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SendBatchToCollector)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
