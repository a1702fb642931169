#pragma once
// The animation subsystem: after lateUpdate, moves every active, enabled
// animator on by the frame's scaled time (nothing moves while the time scale
// is 0), runs its IK pass and fires its clip events. A humanoid animator far
// from the update schedule's focus is evaluated only on its scheduled frames,
// by the time gone since its last evaluation. Also owns the engine's library of
// animator graphs and clips.

#include <vector>

#include "platform/anim/AnimationLibrary.h"
#include "platform/core/Handle.h"
#include "platform/core/Subsystem.h"

namespace engine {

struct EngineOptions;
class Animator;

class AnimationSystem : public Subsystem {
 public:
  explicit AnimationSystem(const EngineOptions& options);

  AnimationLibrary& library() { return library_; }
  // Animators register while they are active and enabled.
  void add(Animator& animator);
  void remove(Animator& animator);
  size_t animatorCount() const;

  void afterLateUpdate(Engine& engine) override;

 private:
  AnimationLibrary library_;
  struct Entry {
    Ref<Animator> animator;
    float owed = 0;  // scaled seconds not yet evaluated (a far character between its frames)
  };
  std::vector<Entry> animators_;  // in the order they were enabled; null where one left
};

}  // namespace engine
