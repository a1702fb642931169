/*
 * Makes a path-following car stop for the hero or for a standing car, and lets the hero get in.
 * Trigger entry calls stopCar, and trigger exit schedules resumeMove, which looks again at the
 * object in otherObj before the car drives on. Stops thus pass back along a queue, and so do
 * restarts, as each car moves out of the next one's trigger. Getting in is a delayed step too,
 * started from onTriggerStay.
 */
#include "npc/Traffic.h"

#include "gameplay/GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kits/ConstantMotion.h"
#include "platform/kits/SplinePathMover.h"
#include "platform/physics/Rigidbody.h"
#include "state/GameConstants.h"
#include "state/Tags.h"

using engine::SceneObject;

namespace {

void showButton(const engine::Ref<GamePlayManager>& gpm, bool visible) {
  if (gpm && gpm->enterCarBtn) gpm->enterCarBtn->setActive(visible);
}

}  // namespace

bool Traffic::stoppedCar(const SceneObject& o) {
  if (!o.compareTag(Tags::Traffic)) return false;
  const auto* car = o.getComponent<Traffic>();
  return car && car->isStopped;
}

// Not the plain opposite of stoppedCar: for an object without the Traffic tag or component both
// return false.
bool Traffic::movingCar(const SceneObject& o) {
  if (!o.compareTag(Tags::Traffic)) return false;
  const auto* car = o.getComponent<Traffic>();
  return car && !car->isStopped;
}

void Traffic::setMotionsEnabled(bool enabled) {
  for (auto* motion : object().getComponentsInChildren<engine::ConstantMotion>(true))
    motion->setEnabled(enabled);
}

// Mover, flag and motions change together here and in resumeCar; other cars read isStopped to
// decide whether to queue.
void Traffic::stopCar(SceneObject& cause) {
  if (auto* mover = getComponent<engine::SplinePathMover>()) mover->pause();
  otherObj = &cause;
  isStopped = true;
  setMotionsEnabled(false);
}

void Traffic::resumeCar() {
  if (auto* mover = getComponent<engine::SplinePathMover>()) mover->resume();
  isStopped = false;
  setMotionsEnabled(true);
}

void Traffic::onTriggerEnter(SceneObject& other) {
  if (!object().compareTag(Tags::Traffic)) return;  // the hero drives this car
  if (other.compareTag(Tags::Player)) {
    stopCar(other);
    showButton(gpm, true);
    if (auto* body = getComponent<engine::Rigidbody>()) body->setKinematic(true);
  }
  if (stoppedCar(other)) stopCar(other);  // queue behind a standing car
}

void Traffic::onTriggerExit(SceneObject& other) {
  if (other.compareTag(Tags::Player)) {
    // Overwrites the cause noted on entry, since another stopped car may have replaced it
    // meanwhile; resumeMove must judge the object that left.
    otherObj = &other;
    showButton(gpm, false);
    invoke("resumeMove", heroLeftResumeAfter);
  }
  if (movingCar(other)) {
    otherObj = &other;
    invoke("resumeMove", carLeftResumeAfter);
  }
}

void Traffic::onTriggerStay(SceneObject& other) {
  if (!other.compareTag(Tags::Player) || !GameConstants::enterCarCheck) return;
  engine::log().info("{} {}", other.tag(), other.name());
  // This hook repeats while the hero stays inside, so enterCheck lets a single enterCar be
  // scheduled until that call has run.
  if (!enterCheck) {
    invoke("enterCar", enterCarAfter);
    enterCheck = true;
  }
}

void Traffic::resumeMove() {
  // The tag is tested again because the hero may have taken the car during the delay.
  if (!object().compareTag(Tags::Traffic)) return;
  SceneObject* cause = otherObj.get();
  if (!cause) return;
  if (cause->compareTag(Tags::Player)) resumeCar();
  // If the car ahead has stopped again during the delay, this one stays where it is.
  if (movingCar(*cause)) resumeCar();
}

void Traffic::enterCar() {
  if (gpm) gpm->activeCar = &object();
  enterCheck = false;
  // Clears the shared request, so that staying in the trigger does not schedule another entry.
  GameConstants::enterCarCheck = false;
}

void Traffic::explode() {
  engine::World& world = engine().world();
  if (SceneObject* original = explosion.get()) {
    SceneObject& blast = world.instantiate(*original);
    blast.transform().setPosition(transform().position());
    blast.transform().setRotation(transform().rotation());
    blast.setActive(true);
    world.destroy(blast, 2.0f);
  }
  // The car goes 0.1 s after the blast effect, and goes even when no effect is set.
  world.destroy(object(), 2.1f);
}

void Traffic::reflect(engine::TypeBuilder<Traffic>& t) {
  // resumeMove and enterCar are also called by name through invoke, so the strings must match.
  t.field("gpm", &Traffic::gpm)
      .field("isStopped", &Traffic::isStopped)
      .field("otherObj", &Traffic::otherObj)
      .field("enterCheck", &Traffic::enterCheck)
      .field("explosion", &Traffic::explosion)
      .field("heroLeftResumeAfter", &Traffic::heroLeftResumeAfter)
      .field("carLeftResumeAfter", &Traffic::carLeftResumeAfter)
      .field("enterCarAfter", &Traffic::enterCarAfter)
      .op("explode", &Traffic::explode)
      .op("resumeMove", &Traffic::resumeMove)
      .op("enterCar", &Traffic::enterCar);
}

SKY_COMPONENT(Traffic)
