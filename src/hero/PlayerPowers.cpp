/*
 * Lets the hero seize what the camera looks at, hold it in front of the view and throw it. One
 * button does both: update calls seize when nothing is held and throwHeld otherwise, and in
 * between draws the held object towards the black hole. Seizing switches off the target's own
 * movement and AI. Throwing queues cars and enemies, and a delayed call later blows up the car or
 * puts the enemy back to work with damage. DraggingItem is the state that the button, the pull and
 * the hand pose share.
 */
#include "hero/PlayerPowers.h"

#include <algorithm>

#include "cameras/OrbitCam.h"
#include "gameplay/GamePlayManager.h"
#include "npc/EnemyAI.h"
#include "npc/EnemyAI2.h"
#include "npc/MuzzleFire.h"
#include "npc/StraightTraffic.h"
#include "npc/Traffic.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/kits/SplinePathMover.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Screen.h"
#include "state/GameConstants.h"
#include "state/InputActions.h"
#include "state/Tags.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

// Skips objects that lack the component, so one tag can cover objects built in different ways.
template <class T>
void enable(SceneObject& o, bool enabled) {
  if (T* c = o.getComponent<T>()) c->setEnabled(enabled);
}

void setBool(SceneObject& o, const char* name, bool value) {
  if (auto* a = o.getComponent<engine::Animator>()) a->setBool(name, value);
}

}  // namespace

void PlayerPowers::start() {
  animator = object().getComponentInChildren<engine::Animator>(true);
}

void PlayerPowers::show(const engine::Ref<SceneObject>& o, bool visible) {
  if (o) o->setActive(visible);
}

void PlayerPowers::update() {
  auto* input = engine().subsystem<engine::Input>();
  const bool pressed = input && input->buttonDown(InputActions::Fire2);
  if (pressed && !DraggingItem) {
    DraggingItem = seize();
    GameConstants::isCarryingPatient = true;
    isDragging = true;
  } else if (pressed && DraggingItem) {
    throwHeld();
  }
  // Read after the button is handled, so an object thrown in this frame is no longer pulled or
  // parented again below.
  SceneObject* held = DraggingItem.get();
  if (held && gpm && gpm->mainCam) {
    // A walker may hang below the object that moves it along its path; in that case the mover's
    // object is attached to the camera, while the pull further down still moves the walker itself.
    SceneObject* carried = held;
    if (held->compareTag(Tags::Pedestrian))
      if (auto* mover = held->getComponentInParent<engine::SplinePathMover>(true))
        carried = &mover->object();
    if (carried->transform().parent() != &gpm->mainCam->transform())
      carried->transform().setParent(&gpm->mainCam->transform(), true);
  } else if (!held) {
    engine::Screen::setCursorVisible(true);
  }
  if (isDragging && gpm) show(gpm->lavitateBtn, true);
  if (held && blackHole) {
    const Vec3 from = held->transform().position();
    const Vec3 to = blackHole->transform().position();
    const float step = dragSpeed * engine().clock().deltaTime();
    const Vec3 gap = to - from;
    const float length = glm::length(gap);
    // The last step lands exactly on the target instead of overshooting, and a zero gap never
    // reaches the division. With a gap of 10 and a step of 2 the object moves a fifth of the way.
    held->transform().setPosition(length <= step ? to : from + gap * (step / length));
  }
}

float PlayerPowers::reach() const {
  // The aim test's ray on the view: the power button is offered exactly as far as it seizes.
  const auto* aim = gpm && gpm->mainCam ? gpm->mainCam->getComponent<OrbitCam>() : nullptr;
  return aim ? aim->range : kReachWithoutAim;
}

// Returns the seized object, or null when the ray hits nothing or the tag cannot be seized. It
// needs the physics subsystem, the manager and its camera.
SceneObject* PlayerPowers::seize() {
  auto* physics = engine().subsystem<engine::Physics>();
  if (!physics || !gpm || !gpm->mainCam) return nullptr;
  const engine::Transform& view = gpm->mainCam->transform();
  engine::RaycastHit hit;
  if (!physics->raycast(view.position(), view.forward(), reach(), hit) || !hit.object)
    return nullptr;
  SceneObject& target = *hit.object;
  if (blackHole) {
    blackHole->setActive(true);
    blackHole->transform().setPosition(target.transform().position() + Vec3(-3, 3, 0));
  }
  const std::string& tag = target.tag();
  if (!Tags::seizable(tag)) return nullptr;
  DraggingItem = &target;
  // A kinematic body without gravity stays where update puts it; otherwise the simulation would
  // pull against the carrying. throwHeld undoes both settings.
  if (auto* body = target.getComponent<engine::Rigidbody>()) {
    body->setUseGravity(false);
    body->setKinematic(true);
    // Stays in force through the throw; restoreTraffic sets carMass when the fuse runs out.
    if (tag == Tags::Traffic) body->setMass(heldCarMass);
  }
  // Each kind has its own drivers to silence, or they would go on steering the object while it is
  // held. What is switched off for the two enemy kinds is switched on again by recover and the
  // restore calls.
  if (tag == Tags::Traffic) {
    if (auto* mover = target.getComponent<engine::SplinePathMover>()) mover->stop();
    enable<Traffic>(target, false);
    enable<StraightTraffic>(target, false);
  } else if (tag == Tags::Pedestrian) {
    if (auto* mover = target.getComponent<engine::SplinePathMover>()) {
      mover->stop();
      mover->setEnabled(false);
    }
    setBool(target, AnimatorParams::IsDead, true);
    enable<StraightTraffic>(target, false);
  } else if (tag == Tags::Enemy) {
    setBool(target, AnimatorParams::IsLoco, true);
    if (auto* ai = target.getComponent<EnemyAI2>()) {
      // Cleared before the AI is disabled, since a disabled AI no longer updates it.
      if (ai->muzzleFire) ai->muzzleFire->shouldShow = false;
      ai->setEnabled(false);
    }
    enable<engine::NavMeshAgent>(target, false);
  } else if (tag == Tags::Enemy2) {
    setBool(target, AnimatorParams::IsLoco, true);
    enable<EnemyAI>(target, false);
    enable<engine::NavMeshAgent>(target, false);
  }
  show(gpm->headRings, true);
  return &target;
}

// The force is centred on this object, so it drives the target away from the hero.
void PlayerPowers::push(SceneObject& o, float strength) {
  if (auto* body = o.getComponent<engine::Rigidbody>())
    body->addExplosionForce(strength, transform().position(), range, 0);
}

// Call only while something is held: DraggingItem is dereferenced unchecked, and update tests it
// first.
void PlayerPowers::throwHeld() {
  SceneObject& o = *DraggingItem;
  show(blackHole, false);
  if (gpm) show(gpm->headRings, false);
  auto* body = o.getComponent<engine::Rigidbody>();
  if (body) body->setUseGravity(true);
  o.transform().setParent(nullptr, true);
  // The body must be dynamic again before push, because forces do not move a kinematic body.
  if (body) body->setKinematic(false);
  engine::log().info("1 {}", o.tag());
  const std::string& tag = o.tag();
  if (tag == Tags::Pedestrian) {
    push(o, walkerPush);
  } else if (tag == Tags::Enemy || tag == Tags::Enemy2) {
    // The animator stays off during the flight, so the push moves the body without an animation
    // playing on it; recover turns it on again.
    enable<engine::Animator>(o, false);
    push(o, enemyPush);
    // The delayed call carries no object, so the enemy waits in a queue of its own kind, matching
    // the restore method that will take it.
    tempObj = &o;
    (tag == Tags::Enemy ? thrownGunners_ : thrownMelee_).emplace_back(&o);
    invoke(tag == Tags::Enemy ? "restoreEnemy" : "restoreEnemy2", enemyRecovery);
  } else if (tag == Tags::Traffic) {
    tempObj = &o;
    thrownCars_.emplace_back(&o);
    invoke("restoreTraffic", carFuse);
    push(o, power);
  }
  DraggingItem = nullptr;
  GameConstants::isCarryingPatient = false;
  isDragging = false;
}

// Takes the longest-waiting object, as equal delays run out in throwing order: with a 3 s delay,
// throws of A at 0 s and B at 1 s come due at 3 s and 4 s, and tempObj alone would name B both
// times. With an empty queue the last thrown object is used.
SceneObject* PlayerPowers::dueForRestore(std::deque<engine::Ref<SceneObject>>& waiting) {
  SceneObject* o = tempObj.get();
  if (!waiting.empty()) {
    o = waiting.front().get();
    waiting.pop_front();
  }
  // An object seized again in the meantime is left alone, so it does not wake or explode in the
  // hero's grip. Its entry is used up, and the next throw queues it afresh.
  return o == DraggingItem.get() ? nullptr : o;
}

void PlayerPowers::restoreTraffic() {
  SceneObject* car = dueForRestore(thrownCars_);
  if (!car) return;
  if (auto* body = car->getComponent<engine::Rigidbody>()) body->setMass(carMass);
  if (auto* traffic = car->getComponent<Traffic>()) traffic->explode();
}

// Shared by both enemy kinds; the callers then enable the AI class that each kind has.
void PlayerPowers::recover(SceneObject& enemy) {
  enable<engine::Animator>(enemy, true);
  setBool(enemy, AnimatorParams::IsLoco, false);
  enable<engine::NavMeshAgent>(enemy, true);
}

void PlayerPowers::restoreEnemy() {
  SceneObject* enemy = dueForRestore(thrownGunners_);
  if (!enemy) return;
  recover(*enemy);
  if (auto* ai = enemy->getComponent<EnemyAI2>()) {
    ai->setEnabled(true);
    // Damage from the throw lands only now, once the enemy is working again, not at the moment of
    // the throw.
    ai->Damage(throwDamage);
  }
}

void PlayerPowers::restoreEnemy2() {
  SceneObject* enemy = dueForRestore(thrownMelee_);
  if (!enemy) return;
  recover(*enemy);
  if (auto* ai = enemy->getComponent<EnemyAI>()) {
    ai->setEnabled(true);
    ai->Damage(throwDamage);
  }
}

// Set again in each IK pass, so hand and gaze follow the object as it is pulled along.
void PlayerPowers::onAnimatorIK(int) {
  SceneObject* held = DraggingItem.get();
  if (!animator || !held) return;
  const engine::Transform& t = held->transform();
  animator->setLookAtWeight(1, 0, 1, 0, 0.5f);
  animator->setLookAtPosition(t.position());
  animator->setIKPositionWeight(engine::IKGoal::RightHand, 1);
  animator->setIKRotationWeight(engine::IKGoal::RightHand, 1);
  animator->setIKPosition(engine::IKGoal::RightHand, t.position());
  animator->setIKRotation(engine::IKGoal::RightHand, t.rotation());
}

// The three ops carry the names that throwHeld passes to invoke as strings; keep the two in step
// when renaming.
void PlayerPowers::reflect(engine::TypeBuilder<PlayerPowers>& t) {
  t.field("gpm", &PlayerPowers::gpm)
      .field("power", &PlayerPowers::power)
      .field("range", &PlayerPowers::range)
      .field("dragSpeed", &PlayerPowers::dragSpeed)
      .field("animator", &PlayerPowers::animator)
      .field("DraggingItem", &PlayerPowers::DraggingItem)
      .field("isDragging", &PlayerPowers::isDragging)
      .field("tempObj", &PlayerPowers::tempObj)
      .field("blackHole", &PlayerPowers::blackHole)
      .field("enemyPush", &PlayerPowers::enemyPush)
      .field("walkerPush", &PlayerPowers::walkerPush)
      .field("enemyRecovery", &PlayerPowers::enemyRecovery)
      .field("throwDamage", &PlayerPowers::throwDamage)
      .field("carFuse", &PlayerPowers::carFuse)
      .field("heldCarMass", &PlayerPowers::heldCarMass)
      .field("carMass", &PlayerPowers::carMass)
      .op("restoreTraffic", &PlayerPowers::restoreTraffic)
      .op("restoreEnemy", &PlayerPowers::restoreEnemy)
      .op("restoreEnemy2", &PlayerPowers::restoreEnemy2);
}

SKY_COMPONENT(PlayerPowers)
