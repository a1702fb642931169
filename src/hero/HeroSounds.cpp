/*
 * Turns the hero's state into sounds by comparing a snapshot from this frame with the one kept
 * from the frame before, so other classes need not call it. Each update takes the snapshot, plays
 * a sound for what changed, advances the footsteps and stores the snapshot for the next frame.
 */
#include "hero/HeroSounds.h"

#include "gameplay/GamePlayManager.h"
#include "hero/Player.h"
#include "hero/PlayerPowers.h"
#include "platform/core/Engine.h"
#include "platform/kits/ThirdPersonController.h"
#include "state/GameConstants.h"

namespace {

void play(const engine::Ref<engine::AudioSource>& source) {
  if (source) source->play();
}

}  // namespace

// Fields keep their defaults (false, or health 0) when the hero or the component they are read
// from is absent.
HeroSounds::Watched HeroSounds::watch() const {
  Watched w;
  w.attacking = GameConstants::isAttacking;
  engine::SceneObject* hero = gpm ? gpm->player.get() : nullptr;
  if (!hero) return w;
  if (auto* player = hero->getComponent<Player>()) w.health = player->currentHealth;
  if (auto* powers = hero->getComponent<PlayerPowers>())
    w.holding = powers->DraggingItem.get() != nullptr;
  if (auto* controller = hero->getComponent<engine::ThirdPersonController>())
    w.flying = controller->isFlying();
  w.driving = hero->transform().parent() != nullptr;  // seated in the car he drives
  return w;
}

void HeroSounds::update() {
  const Watched now = watch();
  // The first frame only records the state, so conditions already true at the start do not sound
  // as changes.
  if (!primed_) {
    last_ = now;
    primed_ = true;
    return;
  }
  if (now.attacking && !last_.attacking) play(punchSound);
  // Only a drop sounds; healing is silent.
  if (now.health < last_.health) play(hitSound);
  if (now.holding != last_.holding) {
    play(now.holding ? seizeSound : throwSound);
    if (carrySound && now.holding) carrySound->play();
    if (carrySound && !now.holding) carrySound->stop();
  }
  if (now.flying != last_.flying) play(now.flying ? takeOffSound : landingSound);
  if (now.driving != last_.driving) play(doorSound);
  footsteps(now);
  last_ = now;
}

void HeroSounds::footsteps(const Watched& now) {
  engine::SceneObject* hero = gpm ? gpm->player.get() : nullptr;
  auto* controller = hero ? hero->getComponent<engine::ThirdPersonController>() : nullptr;
  // A disabled controller counts as standing still, whatever speed it last had.
  const float speed =
      controller && controller->isActiveAndEnabled() ? controller->currentSpeed() : 0;
  // Stopping, flying or driving drops the partial stride, so the next walk starts from zero.
  if (now.flying || now.driving || speed < minStepSpeed) {
    walked_ = 0;
    return;
  }
  walked_ += speed * engine().clock().deltaTime();
  if (walked_ >= strideLength) {
    // Keeps the overshoot so the rhythm stays even: at 5 m/s and 0.1 s frames, three frames make
    // 1.5 m, which plays one step and carries 0.1 m on.
    walked_ -= strideLength;
    play(footstepSound);
  }
}

void HeroSounds::reflect(engine::TypeBuilder<HeroSounds>& t) {
  t.field("gpm", &HeroSounds::gpm)
      .field("punchSound", &HeroSounds::punchSound)
      .field("hitSound", &HeroSounds::hitSound)
      .field("seizeSound", &HeroSounds::seizeSound)
      .field("carrySound", &HeroSounds::carrySound)
      .field("throwSound", &HeroSounds::throwSound)
      .field("takeOffSound", &HeroSounds::takeOffSound)
      .field("landingSound", &HeroSounds::landingSound)
      .field("footstepSound", &HeroSounds::footstepSound)
      .field("doorSound", &HeroSounds::doorSound)
      .field("strideLength", &HeroSounds::strideLength)
      .field("minStepSpeed", &HeroSounds::minStepSpeed);
}

SKY_COMPONENT(HeroSounds)
