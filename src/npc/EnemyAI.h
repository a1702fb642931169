#pragma once
// The melee enemy (tag "Enemy2"). Once it perceives the hero (vision sweep,
// the hero in its trigger volume, or any damage) it faces and chases the hero
// on the navigation mesh for good, and its animation attacks while the hero
// is within `stopDistance`. Punches, thrown objects and fire hurt it; at zero
// health it plays its death, counts into GameConstants::enemyDeadCount once,
// sinks and is removed. Registered names are the game's own and fixed.

#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Slider.h"

class GamePlayManager;

class EnemyAI : public engine::Component {
 public:
  engine::Ref<GamePlayManager> gpm;
  int currentHealth = 3;
  float distance = 0;
  float stopDistance = 0;
  bool playerDetected = false;
  bool isDead = false;
  engine::Ref<engine::AudioSource> deathSound;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Slider> healthBar;
  bool isSinking = false;
  float sinkSpeed = 2.5f;
  bool punchCheck = false;
  // Tuning: health lost to a punch, to a thrown object that strikes it and to each report of a
  // fire's particles; seconds a strike staggers it, between two punches that count, and from
  // its death to its removal.
  int punchDamage = 20;
  int struckDamage = 34;
  int fireDamage = 2;
  float hitStagger = 0.5f;
  float punchInterval = 0.1f;
  float removeAfter = 3;
  // The trigger volume in which it notices the hero. It has nothing left to notice once the
  // enemy hunts, so it is switched off then (a crowd round the hero costs the physics less).
  engine::Ref<engine::Collider> sense;

  void start() override;
  void update() override;
  void onTriggerEnter(engine::SceneObject& other) override;
  void onCollisionEnter(const engine::Collision& c) override;
  void onParticleCollision(engine::SceneObject& other) override;

  void Damage(int damageAmount);
  void changeAnimatorBool(const std::string& boolName, bool state);
  void die();
  void restoreHit();
  void resetPunch();
  void destroyEnemy();

  static void reflect(engine::TypeBuilder<EnemyAI>& t);

 private:
  void perceive();
};
