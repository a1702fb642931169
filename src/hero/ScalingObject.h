#pragma once
// Pulses its object's size: it starts at `startSize` x its scale and steps the
// size factor down by one each time it reaches its target, and up by one when
// it is back at its base scale, within [`minSize`, `maxSize`], moving at
// `speed` scale units per second.

#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

class ScalingObject : public engine::Component {
 public:
  float startSize = 3;
  float minSize = 1;
  float maxSize = 6;
  float speed = 2;
  engine::Vec3 targetScale{1};
  engine::Vec3 baseScale{1};
  float currScale = 1;

  void start() override;
  void update() override;

  void ChangeSize(bool bigger);

  static void reflect(engine::TypeBuilder<ScalingObject>& t);

 private:
  void stepFactor(float by);
};
