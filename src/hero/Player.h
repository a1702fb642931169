#pragma once
// The hero's health and three-step melee combo. Weapon contacts and gunfire
// take health; at zero the hero dies and, 3 s later, the level is marked failed.
// Each counted press of the attack control feeds the combo; the ends of the
// attack animations (return1..3) decide whether the next attack follows.

#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Slider.h"

class Player : public engine::Component {
 public:
  int currentHealth = 3;
  bool isDead = false;
  float failAfterDeath = 3.0f;  // seconds from the death to the level lost
  engine::Ref<engine::AudioSource> deathSound;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Slider> healthBar;
  int noOfClicks = 0;
  float maxComboDelay = 1;
  float lastClickedTime = 0;
  bool isAttacking = false;
  engine::Ref<engine::AudioSource> swordSwosh;
  bool attackCheck = false;

  void start() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& c) override;
  void onTriggerEnter(engine::SceneObject& other) override;
  // Lost out of the world: back on the running level's start marker.
  void onBodyRecovered() override;

  void Damage(int damageAmount);
  void die();
  void destroyEnemy();
  void toggleAttack(bool val);
  void return1();
  void return2();
  void return3();
  void changeAnimatorBool(const std::string& boolName, bool state);

  static void reflect(engine::TypeBuilder<Player>& t);

 private:
  void setAttack(const char* name, bool value);
  void swish();
};
