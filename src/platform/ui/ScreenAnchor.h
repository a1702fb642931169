#pragma once
// Keeps an interface object over a point of the world (a health bar over a
// character): after every frame's updates its anchors move to where `target`'s
// position plus `offset` shows through the drawing camera. Behind the camera,
// farther than `maxDistance` or without a target, it is moved off the screen.

#include "platform/core/TypeInfo.h"

namespace engine {

class ScreenAnchor : public Component {
 public:
  Ref<SceneObject> target;
  Vec3 offset{0, 2.2f, 0};  // world units above the target's origin
  float maxDistance = 80;

  void lateUpdate() override;

  static void reflect(TypeBuilder<ScreenAnchor>& t);
};

}  // namespace engine
