#pragma once
// How often characters far from the player are brought up to date. The game
// names the focus (its hero); near it everything is due every frame, farther
// out every 2nd, 4th or 8th frame (`kBands`), each thing on its own phase so
// that the work of a crowd spreads evenly over the frames. The schedule
// depends only on the frame count, the distances and the phases (objects'
// handles, given out in creation order), so a seeded run repeats it exactly.
// Without a focus everything is due every frame.
//
// Animation (humanoid animators), navigation (re-planning and avoidance) and
// the enemies' sight rays follow it; see docs/frame.md.

#include <array>
#include <cstdint>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"

namespace engine {

class SceneObject;

class UpdateSchedule : public Subsystem {
 public:
  struct Band {
    float from;       // metres from the focus
    uint32_t period;  // frames between updates from there on
  };
  static constexpr std::array<Band, 3> kBands{{{40, 2}, {80, 4}, {160, 8}}};

  // The object the schedule centres on (where it is at the start of each frame);
  // nullptr: none, everything every frame.
  void setFocus(SceneObject* focus);
  SceneObject* focus() const;

  // Frames between updates of something at `position`: 1 near the focus.
  uint32_t periodAt(const Vec3& position) const;
  // True when something at `position` with phase `phase` is due this frame.
  bool due(const Vec3& position, uint32_t phase) const;
  // `object`'s phase, fixed for its life.
  static uint32_t phaseOf(const SceneObject& object);

  // Notes the frame and where the focus is.
  void beginFrame(Engine& engine) override;

 private:
  Ref<SceneObject> focus_;
  bool focused_ = false;
  Vec3 focusPosition_{0};
  uint64_t frame_ = 0;
};

}  // namespace engine
