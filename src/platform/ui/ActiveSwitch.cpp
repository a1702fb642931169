/*
 * Switches the component's own object on or off through two operations registered by name; toggle
 * flips the object's own flag, activeSelf.
 */
#include "platform/ui/ActiveSwitch.h"

#include "platform/core/SceneObject.h"

namespace engine {

void ActiveSwitch::setActive(bool active) {
  object().setActive(active);
}

void ActiveSwitch::toggle() {
  object().setActive(!object().activeSelf());
}

void ActiveSwitch::reflect(TypeBuilder<ActiveSwitch>& t) {
  t.op("setActive", &ActiveSwitch::setActive).op("toggle", &ActiveSwitch::toggle);
}

}  // namespace engine

SKY_COMPONENT(engine::ActiveSwitch)
