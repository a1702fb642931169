#include "menus/BgSoundController.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

void BgSoundController::awake() {
  if (instance && instance.get() != this && &instance->object() != &object()) {
    // Hidden at once so that neither its music nor a lookup of the keeper finds the copy
    // during the frame before it is gone.
    object().setActive(false);
    engine().world().destroy(object());
    return;
  }
  instance = this;
  object().keepAcrossLoads();
}

void BgSoundController::reflect(engine::TypeBuilder<BgSoundController>&) {}

SKY_COMPONENT(BgSoundController)
