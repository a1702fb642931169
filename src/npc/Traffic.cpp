#include "npc/Traffic.h"

#include <algorithm>
#include <cmath>

#include "gameplay/GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kits/ConstantMotion.h"
#include "platform/kits/SplinePathMover.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "state/GameConstants.h"
#include "state/Tags.h"

using engine::SceneObject;

namespace {

const engine::BoxCollider* sensorBox(const SceneObject& o) {
  for (auto* box : o.getComponents<engine::BoxCollider>())
    if (box->isTrigger) return box;
  return nullptr;
}

const engine::BoxCollider* bodyBox(const SceneObject& o) {
  for (auto* box : o.getComponents<engine::BoxCollider>())
    if (!box->isTrigger) return box;
  return nullptr;
}

void showButton(const engine::Ref<GamePlayManager>& gpm, bool visible) {
  if (gpm && gpm->enterCarBtn) gpm->enterCarBtn->setActive(visible);
}

}  // namespace

bool Traffic::stoppedCar(const SceneObject& o) {
  if (!o.compareTag(Tags::Traffic)) return false;
  const auto* car = o.getComponent<Traffic>();
  return car && car->isStopped;
}

bool Traffic::movingCar(const SceneObject& o) {
  if (!o.compareTag(Tags::Traffic)) return false;
  const auto* car = o.getComponent<Traffic>();
  return car && !car->isStopped;
}

bool Traffic::inOwnSensor(const SceneObject& other) const {
  if (!other.getComponent<Traffic>()) return true;  // only cars carry sensors of their own
  const engine::BoxCollider* sensor = sensorBox(object());
  if (!sensor) return true;
  // The other car's centre in the sensor's axes, against the sensor grown by
  // the other car's largest half-extent: a car only brushing our body from
  // behind, inside its own sensor, is not in ours.
  float reach = 0;
  if (const engine::BoxCollider* body = bodyBox(other)) {
    const engine::Vec3 s = body->size * other.transform().lossyScale();
    reach = 0.5f * std::max(std::abs(s.x), std::abs(s.z));
  }
  const engine::Vec3 local = transform().inverseTransformPoint(other.transform().position());
  const engine::Vec3 scale = transform().lossyScale();
  const engine::Vec3 half = 0.5f * sensor->size;
  for (int axis : {0, 2}) {
    const float grow = reach / std::max(std::abs(scale[axis]), 1e-4f);
    if (std::abs(local[axis] - sensor->center[axis]) > half[axis] + grow) return false;
  }
  return true;
}

void Traffic::setMotionsEnabled(bool enabled) {
  for (auto* motion : object().getComponentsInChildren<engine::ConstantMotion>(true))
    motion->setEnabled(enabled);
}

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
  if (!inOwnSensor(other)) return;
  if (other.compareTag(Tags::Player)) {
    stopCar(other);
    showButton(gpm, true);
    if (auto* body = getComponent<engine::Rigidbody>()) body->setKinematic(true);
  }
  if (stoppedCar(other)) stopCar(other);  // queue behind a standing car
}

void Traffic::onTriggerExit(SceneObject& other) {
  if (other.compareTag(Tags::Player)) {
    otherObj = &other;
    showButton(gpm, false);
    invoke("resumeMove", 5.0f);
  }
  if (movingCar(other)) {
    otherObj = &other;
    invoke("resumeMove", 3.0f);
  }
}

void Traffic::onTriggerStay(SceneObject& other) {
  if (!other.compareTag(Tags::Player) || !GameConstants::enterCarCheck) return;
  if (!inOwnSensor(other)) return;
  engine::log().info("{} {}", other.tag(), other.name());
  if (!enterCheck) {
    invoke("enterCar", 1.0f);
    enterCheck = true;
  }
}

void Traffic::resumeMove() {
  if (!object().compareTag(Tags::Traffic)) return;
  SceneObject* cause = otherObj.get();
  if (!cause) return;
  if (cause->compareTag(Tags::Player)) resumeCar();
  if (movingCar(*cause)) resumeCar();
}

void Traffic::enterCar() {
  if (gpm) gpm->activeCar = &object();
  enterCheck = false;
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
  world.destroy(object(), 2.1f);
}

void Traffic::reflect(engine::TypeBuilder<Traffic>& t) {
  t.field("gpm", &Traffic::gpm)
      .field("isStopped", &Traffic::isStopped)
      .field("otherObj", &Traffic::otherObj)
      .field("enterCheck", &Traffic::enterCheck)
      .field("explosion", &Traffic::explosion)
      .op("explode", &Traffic::explode)
      .op("resumeMove", &Traffic::resumeMove)
      .op("enterCar", &Traffic::enterCar);
}

SKY_COMPONENT(Traffic)
