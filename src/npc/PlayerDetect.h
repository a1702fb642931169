#pragma once
// The vision sweep of a melee enemy: swings its object's yaw back and forth
// across a fixed arc in world space (set when the scene starts) and casts one
// ray per frame along it (while the hero is within its reach); a ray that meets
// the hero alerts the EnemyAI on this object or its nearest ancestor that has one.

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

class EnemyAI;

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

 private:
  // Beyond `Range` by more than this no collider tagged "Player" can be in reach (the
  // hero's own, or the car he drives, which he rides in the middle of).
  static constexpr float kReachSlack = 5;
  engine::Ref<EnemyAI> ai_;  // found when the scene starts
};
