/*
 * Keeps a list of animators and, each frame, hands those that are due the scaled time they have
 * not yet played. The list can change while evaluate runs, so the loop goes by index, remove only
 * nulls an entry, and the nulls are erased after the loop.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SubsystemRegistry.h"
#include "platform/core/UpdateSchedule.h"

namespace engine {

AnimationSystem::AnimationSystem(const EngineOptions& options) : library_(options.contentRoots) {}

void AnimationSystem::add(Animator& animator) {
  // An animator removed and added again before the nulls are erased gets a new entry at the end,
  // owing nothing.
  for (const Entry& e : animators_)
    if (e.animator == &animator) return;
  animators_.push_back({Ref<Animator>(&animator), 0});
}

void AnimationSystem::remove(Animator& animator) {
  for (Entry& e : animators_)
    if (e.animator == &animator) e.animator.reset();
}

size_t AnimationSystem::animatorCount() const {
  return std::count_if(animators_.begin(), animators_.end(),
                       [](const Entry& e) { return bool(e.animator); });
}

void AnimationSystem::afterLateUpdate(Engine& engine) {
  const float dt = engine.clock().deltaTime();
  if (dt > 0) {
    const UpdateSchedule* schedule = engine.subsystem<UpdateSchedule>();
    // Animators enabled by an event or an IK callback wait for the next frame.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
      Animator* a = animators_[i].animator.get();
      if (!a || !a->isActiveAndEnabled()) continue;
      // Skipped frames add up: at 0.02 s a frame, with two skipped and the third due, evaluate
      // gets 0.06 s.
      animators_[i].owed += dt;
      // Overlays and props keep every frame: only characters thin out with distance.
      if (schedule && a->isHumanoid() &&
          !schedule->due(a->transform().position(), UpdateSchedule::phaseOf(a->object())))
        continue;
      const float owed = animators_[i].owed;
      animators_[i].owed = 0;
      a->evaluate(owed);
    }
  }
  // Outside the dt test, so entries nulled while time stands still are erased too.
  std::erase_if(animators_, [](const Entry& e) { return !e.animator; });
}

}  // namespace engine

SKY_SUBSYSTEM(engine::kOrderAnimation, [](const engine::EngineOptions& o) {
  return std::make_unique<engine::AnimationSystem>(o);
})
