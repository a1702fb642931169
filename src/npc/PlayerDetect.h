#pragma once
// The vision sweep of a melee enemy: swings its object's yaw back and forth
// across a fixed arc in world space (set when the scene starts) and casts one
// ray per frame along it; a ray that meets the hero alerts the EnemyAI on this
// object or its nearest ancestor that has one.

#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

class PlayerDetect : public engine::Component {
 public:
  float Angle = 70;  // degrees either side of the starting heading
  float speed = 2;   // one back-and-forth takes 2 / speed seconds
  float Range = 50;  // length of the vision ray
  engine::Vec3 pointA{0};
  engine::Vec3 pointB{0};

  void start() override;
  void update() override;

  // 0 -> 1 -> 0 once every 2 units of s.
  static float pingPong(double s);

  static void reflect(engine::TypeBuilder<PlayerDetect>& t);
};
