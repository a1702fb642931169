// Cost of animating characters: 40 humanoids on the hero's graph, each in a
// different state, with a hand goal and a look-at in every IK pass. Reports
// time per frame; items/s is characters animated per second.

#include <benchmark/benchmark.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace {

class ReachAndLook : public engine::Component {
 public:
  engine::Vec3 target{0};
  void onAnimatorIK(int) override {
    auto* a = getComponent<engine::Animator>();
    a->setIKPositionWeight(engine::IKGoal::RightHand, 1);
    a->setIKPosition(engine::IKGoal::RightHand, target);
    a->setLookAtWeight(1, 0.3f, 1, 0, 0.5f);
    a->setLookAtPosition(target);
  }
};

void BM_AnimateCharactersWithIK(benchmark::State& state) {
  engine::EngineOptions options;
  options.contentRoots = {SKYGUARD_CONTENT_DIR};
  engine::Engine e{options};
  e.addSubsystem(std::make_unique<engine::AnimationSystem>(options));
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& o = e.world().create("Character");
    o.transform().setPosition({static_cast<float>(i % 8) * 2, 0, static_cast<float>(i / 8) * 2});
    o.setActive(false);
    auto* anim = o.addComponent<engine::Animator>();
    anim->humanoid = true;
    anim->graph = "Hero";
    o.addComponent<ReachAndLook>()->target =
        o.transform().position() + engine::Vec3(0.3f, 1.3f, 0.4f);
    o.setActive(true);
    anim->setFloat("speed", static_cast<float>(i % 5));  // idle, walk and run
    anim->setBool("isFlying", i % 7 == 0);
  }
  for (int i = 0; i < 30; ++i) e.frame();  // past the first blends
  for (auto _ : state) e.frame();
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["characters"] = count;
}
BENCHMARK(BM_AnimateCharactersWithIK)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
