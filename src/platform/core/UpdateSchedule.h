#pragma once
// How often characters far from the player are brought up to date. The
// schedule centres on its focuses: the hero (named by the game) and every
// enabled camera (so that a cut-scene far from the hero is seen as it is near
// him). Within 40 m of the nearest focus everything is due every frame,
// farther out every 2nd, 4th or 8th frame (`kBands`), each thing on its own
// phase so that the work of a crowd spreads evenly over the frames. The
// schedule depends only on the frame count, the distances and the phases
// (objects' handles, given out in creation order), so a seeded run repeats it
// exactly. Without a focus everything is due every frame.
//
// Humanoid animation, navigation (re-planning and avoidance) follow it; see
// docs/frame.md.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"

namespace engine {

class SceneObject;

class UpdateSchedule : public Subsystem {
 public:
  struct Band {
    float from;       // metres from the nearest focus
    uint32_t period;  // frames between updates from there on
  };
  static constexpr std::array<Band, 3> kBands{{{40, 2}, {80, 4}, {160, 8}}};

  // An object the schedule centres on (where it is at the start of each frame) until it is
  // removed or destroyed.
  void addFocus(SceneObject& focus);
  void removeFocus(const SceneObject& focus);
  bool hasFocus() const { return !focusPositions_.empty(); }
  // Metres from `position` to the nearest focus (infinite without one).
  float distanceToFocus(const Vec3& position) const;

  // Frames between updates of something at `position`: 1 near a focus or without one.
  uint32_t periodAt(const Vec3& position) const;
  // True when something at `position` with phase `phase` is due this frame.
  bool due(const Vec3& position, uint32_t phase) const;
  // `object`'s phase, fixed for its life.
  static uint32_t phaseOf(const SceneObject& object);

  // Notes the frame and where the focuses are.
  void beginFrame(Engine& engine) override;

 private:
  void notePositions();

  std::vector<Ref<SceneObject>> focuses_;
  std::vector<Vec3> focusPositions_;  // of the focuses still there
  uint64_t frame_ = 0;
};

}  // namespace engine
