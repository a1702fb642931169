#pragma once
// Moves its object a fixed step along its own axes every frame (per frame, not
// per second) and leaves a spark wherever it touches something.

#include "platform/core/TypeInfo.h"

class HeartBeat : public engine::Component {
 public:
  float x = 0;
  float y = 0;
  float z = 1;
  engine::Ref<engine::SceneObject> spark;

  void update() override;
  void onCollisionEnter(const engine::Collision& c) override;

  static void reflect(engine::TypeBuilder<HeartBeat>& t);
};
