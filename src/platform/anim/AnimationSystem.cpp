/*
 * Keeps the list of enabled animators and evaluates them one by one after late update. Evaluating
 * can run callbacks that enable or disable animators, so the list may grow or get empty slots
 * during the pass, and slots are removed only once it is over.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SubsystemRegistry.h"

namespace engine {

AnimationSystem::AnimationSystem(const EngineOptions& options) : library_(options.contentRoots) {}

void AnimationSystem::add(Animator& animator) {
  for (const Ref<Animator>& a : animators_)
    if (a == &animator) return;
  animators_.emplace_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
  // The slot is emptied, not erased: erasing would move later animators down and make a running
  // pass skip one.
  for (Ref<Animator>& a : animators_)
    if (a == &animator) a.reset();
}

size_t AnimationSystem::animatorCount() const {
  return std::count_if(animators_.begin(), animators_.end(),
                       [](const Ref<Animator>& a) { return bool(a); });
}

void AnimationSystem::afterLateUpdate(Engine& engine) {
  const float dt = engine.clock().deltaTime();
  if (dt > 0) {
    // Animators enabled by an event or an IK callback wait for the next frame.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
      // Fetched by index each time, because an `add` during evaluation can reallocate the vector.
      Animator* a = animators_[i].get();
      if (a && a->isActiveAndEnabled()) a->evaluate(dt);
    }
  }
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine

SKY_SUBSYSTEM(engine::kOrderAnimation, [](const engine::EngineOptions& o) {
  return std::make_unique<engine::AnimationSystem>(o);
})
