#pragma once
// Moves its object a fixed step along its own axes every frame (per frame, not
// per second) and leaves a copy of its spark wherever it touches something;
// the copy is shown or hidden as the spark itself is.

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
