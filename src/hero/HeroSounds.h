#pragma once
// The sounds of the hero's actions, all from one place: it watches the hero
// every frame and plays the punch when an attack starts, the hit when he loses
// health, the seize, a carry hum (looping) while the power holds something and
// the throw when it lets go, the take-off and landing as flight starts and
// ends, a footstep every stride walked or run, and the car door as he gets in
// or out of a car. It lives outside the hero, who is hidden while he drives.

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeInfo.h"

class GamePlayManager;

class HeroSounds : public engine::Component {
 public:
  engine::Ref<GamePlayManager> gpm;
  engine::Ref<engine::AudioSource> punchSound;
  engine::Ref<engine::AudioSource> hitSound;
  engine::Ref<engine::AudioSource> seizeSound;
  engine::Ref<engine::AudioSource> carrySound;  // loops
  engine::Ref<engine::AudioSource> throwSound;
  engine::Ref<engine::AudioSource> takeOffSound;
  engine::Ref<engine::AudioSource> landingSound;
  engine::Ref<engine::AudioSource> footstepSound;
  engine::Ref<engine::AudioSource> doorSound;
  float strideLength = 1.4f;  // metres between footsteps
  float minStepSpeed = 0.5f;  // metres per second: slower is standing

  void update() override;

  static void reflect(engine::TypeBuilder<HeroSounds>& t);

 private:
  struct Watched {
    bool attacking = false;
    int health = 0;
    bool holding = false;
    bool flying = false;
    bool driving = false;
  };
  Watched watch() const;
  void footsteps(const Watched& now);

  Watched last_;
  bool primed_ = false;
  float walked_ = 0;
};
