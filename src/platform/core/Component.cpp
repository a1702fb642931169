/*
 * Ties a component to its owner: most calls go through object_ to the engine, world or scheduler,
 * so they need a component that is already attached. The handle lives exactly as long as the
 * component.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace engine {

Component::Component() {
  handle_ = handles::acquire(static_cast<Component*>(this));
}

Component::~Component() {
  handles::release(handle_);
}

HandleId handleIdOf(const Component* component) {
  return component->handleId();
}

Transform& Component::transform() const {
  return object_->transform();
}

Engine& Component::engine() const {
  return object_->engine();
}

std::string Component::describe() const {
  return object_->path() + " (" + (type_ ? type_->name : std::string("?")) + ")";
}

// Setting the same value again does nothing. Otherwise the flag changes first, so that the world's
// refresh sees the new value.
void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  object_->world().refreshComponent(*this);
}

void Component::invoke(std::string_view op, float delaySeconds) {
  engine().scheduler().invoke(*this, op, delaySeconds);
}

void Component::startRoutine(Routine routine) {
  engine().scheduler().startRoutine(*this, std::move(routine));
}

}  // namespace engine
