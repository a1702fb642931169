// Cost of the frame loop over many active components.
// Reports time per frame; items/s is component updates per second, so the
// cost of one component call is 1 / items_per_second.

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0;
  void update() override { angle += 90.0f * engine().clock().deltaTime(); }
};

class Idle : public engine::Component {};

void BM_UpdateActiveComponents(benchmark::State& state) {
  engine::Engine e{engine::EngineOptions{}};
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) e.world().create("o").addComponent<Spinner>();
  e.frame();
  for (auto _ : state) e.frame();
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["components"] = count;
}
BENCHMARK(BM_UpdateActiveComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Components without an update hook cost (almost) nothing per frame.
void BM_UpdateWithIdleComponents(benchmark::State& state) {
  engine::Engine e{engine::EngineOptions{}};
  for (int i = 0; i < 10000; ++i) {
    auto& o = e.world().create("o");
    if (i % 10 == 0)
      o.addComponent<Spinner>();
    else
      o.addComponent<Idle>();
  }
  e.frame();
  for (auto _ : state) e.frame();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_UpdateWithIdleComponents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
