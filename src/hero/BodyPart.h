#pragma once
// One node of a ragdolled character and the world pose it had when the ragdoll
// was switched off (the fallen pose the get-up blends from).

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class SceneObject;
}

struct BodyPart {
  engine::Ref<engine::SceneObject> transform;  // the bone (or other node)
  engine::Vec3 storedPosition{0};
  engine::Quat storedRotation{1, 0, 0, 0};
};
