#pragma once
// Holds its rigid body still while the object is at or above the height of the
// scene's "ground" object and lets it fall once it is below (when
// `isControlled`); `floorDist2` is the ground's height minus this object's.

#include "platform/core/TypeInfo.h"

class GroundCollision : public engine::Component {
 public:
  bool isControlled = false;
  float floorDist2 = 0;

  void update() override;

  static void reflect(engine::TypeBuilder<GroundCollision>& t);
};
