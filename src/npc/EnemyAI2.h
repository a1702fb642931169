#pragma once
// The gunner (tag "Enemy"). Built like the melee enemy (same health bar, death,
// count and sinking) but it perceives only by its trigger volume and by being
// hurt, and within 5 units it holds its gun ready (MuzzleFire::shouldShow) and
// stands kinematic; farther away its body is physical. Registered names are the
// game's own and fixed.

#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Slider.h"

class GamePlayManager;
class MuzzleFire;

class EnemyAI2 : public engine::Component {
 public:
  static constexpr float kCloseDistance = 5;
  static constexpr float kSinkRate = 2.5f;

  engine::Ref<GamePlayManager> gpm;
  int currentHealth = 3;
  engine::Ref<engine::SceneObject> player;
  engine::Ref<MuzzleFire> muzzleFire;
  float distance = 0;
  bool playerDetected = false;
  bool isDead = false;
  engine::Ref<engine::AudioSource> deathSound;
  engine::Ref<engine::Slider> healthBar;
  bool isSinking = false;
  float sinkSpeed = 2.5f;  // declared; the sinking uses kSinkRate
  // Tuning: health lost to a punch and to a thrown object that strikes it; seconds a strike
  // staggers it, a hurt shows, and from its death to its removal.
  int punchDamage = 20;
  int struckDamage = 34;
  float hitStagger = 0.5f;
  float hurtShows = 0.25f;
  float removeAfter = 3;
  // The trigger volume in which it notices the hero. It has nothing left to notice once the
  // enemy hunts, so it is switched off then (a crowd round the hero costs the physics less).
  engine::Ref<engine::Collider> sense;

  void start() override;
  void update() override;
  void onTriggerEnter(engine::SceneObject& other) override;
  void onCollisionEnter(const engine::Collision& c) override;

  void Damage(int damageAmount);
  void changeAnimatorBool(const std::string& boolName, bool state);
  void die();
  void restoreHit();
  void restoreAttack();
  void destroyEnemy();

  static void reflect(engine::TypeBuilder<EnemyAI2>& t);

 private:
  void perceive();
  void setGunReady(bool ready);
};
