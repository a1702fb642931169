#pragma once
// A timed charge: `delayTime` seconds after it starts it explodes once: an
// explosion effect for 2 s, every body within `blastRadius` made physical and
// thrown outwards, gunners caught in it hurt (`gunnerDamage`) and alerted; then the grenade
// is gone. Registered names are the game's own and fixed.

#include "platform/core/TypeInfo.h"

class Grenade : public engine::Component {
 public:
  float delayTime = 3;
  engine::Ref<engine::SceneObject> explosionEffect;
  float blastRadius = 5;
  float blastForce = 700;
  float countdown = 3;
  int gunnerDamage = 34;  // health a gunner caught in the blast loses
  bool hasExploded = false;

  void start() override;
  void update() override;

  void explode();

  static void reflect(engine::TypeBuilder<Grenade>& t);
};
