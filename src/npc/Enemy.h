#pragma once
// A plain path-walking enemy with hit points: no hunting. Its bodies are held
// kinematic; when the hit points run out it stops on its path and plays its
// death by animation.

#include "platform/core/TypeInfo.h"

class Enemy : public engine::Component {
 public:
  int maxHp = 10;
  int hp = 10;
  bool isDead = false;

  void start() override;

  // Every rigid body on this object and its active descendants kinematic or physical.
  void SetKinematic(bool newValue);
  void Damage(int info);
  void Die();

  static void reflect(engine::TypeBuilder<Enemy>& t);
};
