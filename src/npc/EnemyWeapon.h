#pragma once
// A melee enemy's weapon: the attack animation's events "strike" and "sheathe"
// switch the "Weapon"-tagged trigger on and off, so that each swing can hurt
// the hero once (the hero takes the damage on contact). A dead enemy's weapon
// stays sheathed.

#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"

class EnemyWeapon : public engine::Component {
 public:
  engine::Ref<engine::Collider> weapon;

  void start() override;
  void lateUpdate() override;

  void strike();
  void sheathe();

  static void reflect(engine::TypeBuilder<EnemyWeapon>& t);

 private:
  bool dead() const;
};
