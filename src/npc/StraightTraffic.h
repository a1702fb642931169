#pragma once
// Keeps a path-following car or walker upright: every frame its local roll is
// cleared, keeping pitch and yaw. Disabled when the hero takes or seizes it.

#include "platform/core/TypeInfo.h"

class StraightTraffic : public engine::Component {
 public:
  void update() override;

  static void reflect(engine::TypeBuilder<StraightTraffic>&) {}
};
