#pragma once
// A gunner's gun. A loop of two delayed calls (show, then hide, `interval`
// apart) runs for the object's whole life; each show step fires once while
// `shouldShow` is set: a ray along `fpsCam`, a shot line from the muzzle to
// the point hit (visible for `shotDuration`), the shot sound, damage to the
// hero when the hero is hit and a push to a physical body that is hit.
// Registered names are the game's own and fixed.

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/LineRenderer.h"

class MuzzleFire : public engine::Component {
 public:
  float interval = 0.5f;
  bool shouldShow = false;
  int gunDamage = 0;
  float fireRate = 0.25f;
  float weaponRange = 50;
  float hitForce = 100;
  engine::Ref<engine::SceneObject> gunEnd;
  engine::Ref<engine::SceneObject> fpsCam;
  float shotDuration = 0.07f;
  engine::Ref<engine::AudioSource> gunAudio;
  engine::Ref<engine::LineRenderer> laserLine;
  float nextFire = 0;

  void start() override;

  void showMuzzleFire();
  void hideMuzzleFire();
  engine::Routine ShotEffect();

  static void reflect(engine::TypeBuilder<MuzzleFire>& t);

 private:
  void fire();
};
