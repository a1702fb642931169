/*
 * Works out how often something should be updated from its distance to the nearest focus.
 * Positions are copied into focusPositions_ at the start of each frame and whenever focuses
 * change, so queries between those points measure from that snapshot.
 */
#include "platform/core/UpdateSchedule.h"

#include <algorithm>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SubsystemRegistry.h"

namespace engine {

void UpdateSchedule::addFocus(SceneObject& focus) {
  // Adding the same object twice keeps one entry.
  if (std::find(focuses_.begin(), focuses_.end(), &focus) == focuses_.end())
    focuses_.emplace_back(&focus);
  notePositions();
}

void UpdateSchedule::removeFocus(const SceneObject& focus) {
  std::erase_if(focuses_, [&](const Ref<SceneObject>& f) { return f.get() == &focus; });
  notePositions();
}

void UpdateSchedule::notePositions() {
  // Focuses whose object is gone must be dropped first, since the loop below dereferences each
  // one.
  std::erase_if(focuses_, [](const Ref<SceneObject>& f) { return !f; });
  focusPositions_.clear();
  for (const Ref<SceneObject>& f : focuses_) focusPositions_.push_back(f->transform().position());
}

float UpdateSchedule::distanceToFocus(const Vec3& position) const {
  float nearest = std::numeric_limits<float>::infinity();
  for (const Vec3& f : focusPositions_) nearest = std::min(nearest, glm::distance(position, f));
  return nearest;
}

uint32_t UpdateSchedule::periodAt(const Vec3& position) const {
  if (focusPositions_.empty()) return 1;
  const float distance = distanceToFocus(position);
  // Relies on kBands ascending by distance: the last band reached wins, so 100 m passes 40 and 80
  // and gives 4.
  uint32_t period = 1;
  for (const Band& band : kBands)
    if (distance >= band.from) period = band.period;
  return period;
}

bool UpdateSchedule::due(const Vec3& position, uint32_t phase) const {
  const uint32_t period = periodAt(position);
  // With period 4 and phase 2, frame 10 is due (12 % 4 is 0) and the next is frame 14.
  return period == 1 || (frame_ + phase) % period == 0;
}

uint32_t UpdateSchedule::phaseOf(const SceneObject& object) {
  return object.handleId().index;
}

void UpdateSchedule::beginFrame(Engine& engine) {
  frame_ = engine.clock().frameCount();
  notePositions();
}

}  // namespace engine

SKY_SUBSYSTEM(engine::kOrderSchedule, [](const engine::EngineOptions&) {
  return std::make_unique<engine::UpdateSchedule>();
})
