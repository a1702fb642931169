#pragma once
// An endless grow-and-shrink pulse for an interface element: up to
// `targetScale` and back to 1, `targetTime` seconds each way, on the tween kit.

#include "platform/core/TypeInfo.h"

class ScalingUI : public engine::Component {
 public:
  float targetScale = 1.1f;
  float targetTime = 1;

  void start() override;
  void ScaleUp();
  void ScaleDown();

  static void reflect(engine::TypeBuilder<ScalingUI>& t);
};
