#include "platform/core/UpdateSchedule.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SubsystemRegistry.h"

namespace engine {

void UpdateSchedule::setFocus(SceneObject* focus) {
  focus_ = focus;
  focused_ = focus != nullptr;
  if (focus) focusPosition_ = focus->transform().position();
}

SceneObject* UpdateSchedule::focus() const {
  return focus_.get();
}

uint32_t UpdateSchedule::periodAt(const Vec3& position) const {
  if (!focused_) return 1;
  const float distance = glm::distance(position, focusPosition_);
  uint32_t period = 1;
  for (const Band& band : kBands)
    if (distance >= band.from) period = band.period;
  return period;
}

bool UpdateSchedule::due(const Vec3& position, uint32_t phase) const {
  const uint32_t period = periodAt(position);
  return period == 1 || (frame_ + phase) % period == 0;
}

uint32_t UpdateSchedule::phaseOf(const SceneObject& object) {
  return object.handleId().index;
}

void UpdateSchedule::beginFrame(Engine& engine) {
  frame_ = engine.clock().frameCount();
  SceneObject* focus = focus_.get();
  focused_ = focus != nullptr;
  if (focus) focusPosition_ = focus->transform().position();
}

}  // namespace engine

SKY_SUBSYSTEM(engine::kOrderSchedule, [](const engine::EngineOptions&) {
  return std::make_unique<engine::UpdateSchedule>();
})
