#pragma once
// Circles its object about the vertical line through `target`'s position at
// the scene's start (taken once), 20 x `speedMod` degrees per second, facing
// the centre all the way round.

#include "platform/core/TypeInfo.h"

class RotateAround : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  float speedMod = 10;
  engine::Vec3 point{0};

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<RotateAround>& t);
};
