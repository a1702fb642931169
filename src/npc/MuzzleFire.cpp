/*
 * Keeps a timer of two steps turning: showMuzzleFire may shoot and schedules hideMuzzleFire, which
 * only waits and schedules the first again. The flag is read inside the loop, so setting or
 * clearing shouldShow needs no restart and counts from the next show step. A shot is aimed from
 * fpsCam but drawn from gunEnd, while ShotEffect runs as a routine beside it to time the line.
 */
#include "npc/MuzzleFire.h"

#include "hero/Player.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "state/Tags.h"

void MuzzleFire::start() {
  laserLine = getComponent<engine::LineRenderer>();
  gunAudio = getComponent<engine::AudioSource>();
  showMuzzleFire();
}

void MuzzleFire::showMuzzleFire() {
  const float now = static_cast<float>(engine().clock().time());
  // Show steps come two intervals apart, 0.5 + 0.5 = 1 s by default, so the default fireRate of
  // 0.25 s has always passed by the next one.
  if (shouldShow && now > nextFire) {
    nextFire = now + fireRate;
    fire();
  }
  // Scheduled whether or not a shot was fired; otherwise an idle gun would end the loop for good.
  invoke("hideMuzzleFire", interval);
}

void MuzzleFire::hideMuzzleFire() {
  invoke("showMuzzleFire", interval);
}

void MuzzleFire::fire() {
  // Started before the camera check, so sound and line play even without fpsCam, though no ray is
  // cast then.
  startRoutine(ShotEffect());
  if (!fpsCam) return;
  const engine::Vec3 origin = fpsCam->transform().position();
  const engine::Vec3 forward = fpsCam->transform().forward();
  if (laserLine && gunEnd) laserLine->setPosition(0, gunEnd->transform().position());
  auto* physics = engine().subsystem<engine::Physics>();
  engine::RaycastHit hit;
  if (physics && physics->raycast(origin, forward, weaponRange, hit)) {
    if (laserLine) laserLine->setPosition(1, hit.point);
    if (hit.object && hit.object->compareTag(Tags::Player))
      if (auto* hero = hit.object->getComponent<Player>()) hero->Damage(gunDamage);
    // The normal points out of the surface, so its negative pushes the body inwards, away from the
    // shooter's side.
    if (engine::Rigidbody* body = hit.body.get()) body->addForce(-hit.normal * hitForce);
  } else if (laserLine) {
    // With nothing hit the line still needs an end, so it is drawn to full range, 50 units ahead
    // by default.
    laserLine->setPosition(1, origin + forward * weaponRange);
  }
}

engine::Routine MuzzleFire::ShotEffect() {
  if (gunAudio) gunAudio->play();
  if (laserLine) laserLine->setEnabled(true);
  co_await engine::waitSeconds(shotDuration);
  // Tested again because the line may have gone during the wait.
  if (laserLine) laserLine->setEnabled(false);
}

void MuzzleFire::reflect(engine::TypeBuilder<MuzzleFire>& t) {
  t.field("interval", &MuzzleFire::interval)
      .field("shouldShow", &MuzzleFire::shouldShow)
      .field("gunDamage", &MuzzleFire::gunDamage)
      .field("fireRate", &MuzzleFire::fireRate)
      .field("weaponRange", &MuzzleFire::weaponRange)
      .field("hitForce", &MuzzleFire::hitForce)
      .field("gunEnd", &MuzzleFire::gunEnd)
      .field("fpsCam", &MuzzleFire::fpsCam)
      .field("shotDuration", &MuzzleFire::shotDuration)
      .field("gunAudio", &MuzzleFire::gunAudio)
      .field("laserLine", &MuzzleFire::laserLine)
      .field("nextFire", &MuzzleFire::nextFire)
      .op("showMuzzleFire", &MuzzleFire::showMuzzleFire)
      .op("hideMuzzleFire", &MuzzleFire::hideMuzzleFire);
}

SKY_COMPONENT(MuzzleFire)
