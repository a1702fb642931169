#pragma once
// Circles its object about the vertical line through `Target` (followed as it
// moves), `Speed` degrees per second, turning the object with it.

#include "platform/core/TypeInfo.h"

class RotateAroundBlackHole : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Target;
  float Speed = 10;

  void update() override;

  static void reflect(engine::TypeBuilder<RotateAroundBlackHole>& t);
};
