#pragma once
// Shows or hides an object through a reference that may hold none (an unset
// field, or an object since destroyed): then nothing happens.

#include "platform/core/SceneObject.h"

namespace engine {

inline void show(const Ref<SceneObject>& o, bool visible) {
  if (o) o->setActive(visible);
}

}  // namespace engine
