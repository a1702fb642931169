/*
 * Responds when an object with the player tag enters the trigger, and its own object's tag decides
 * how: an obstacle begins a crash, an end zone a finish. Both make the player's body kinematic and
 * schedule the outcome, LevelFail or Complete, by name. The blink is two methods that schedule
 * each other and swap the warning material with the one saved in start.
 */
#include "gameplay/Obstacles.h"

#include "gameplay/GamePlayManager.h"
#include "gameplay/MissionBodies.h"
#include "gameplay/Passenger.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "state/Tags.h"

void Obstacles::setMaterial(const engine::MaterialPtr& material) {
  if (auto* renderer = object().getComponent<engine::MeshRenderer>())
    renderer->setMaterial(material);
}

void Obstacles::start() {
  // Must be saved before the first blink, which replaces it on the renderer. With a renderer
  // present, this overwrites an objectMaterial set in the scene.
  if (auto* renderer = object().getComponent<engine::MeshRenderer>())
    objectMaterial = renderer->material();
}

void Obstacles::onTriggerEnter(engine::SceneObject& other) {
  engine::log().write(other.name());
  if (!other.compareTag(Tags::Player)) return;
  if (object().compareTag(Tags::Obstacle)) {
    engine::log().info("player triggered {}", isAnimator ? "True" : "False");
    // A kinematic body no longer answers to forces, so the player stays out of the physics during
    // the delay.
    setBodyKinematic(other, true);
    changeMaterial();
    if (gpm && gpm->crashSound) gpm->crashSound->play();
    if (isAnimator) {
      engine::log().write("stop");
      // The search goes up through the parents, since the animator may sit above the object that
      // holds the trigger.
      if (auto* animator = object().getComponentInParent<engine::Animator>(true))
        animator->speed = 0;
    }
    invoke("LevelFail", failAfter);
  } else if (object().compareTag(Tags::End) && (!needsPassenger || Passenger::ridesIn(other))) {
    engine::log().write("player triggered");
    setBodyKinematic(other, true);
    // The canvas is hidden only for the wait; Complete switches it on again before it ends the
    // level.
    if (gpm && gpm->mainCanvas) gpm->mainCanvas->setActive(false);
    invoke("Complete", completeAfter);
  }
}

void Obstacles::changeMaterial() {
  setMaterial(materialToRender);
  // With blinkSeconds at 0.5 each material shows for half a second, a full cycle taking one
  // second.
  invoke("changeMaterial2", blinkSeconds);
}

void Obstacles::changeMaterial2() {
  setMaterial(objectMaterial);
  invoke("changeMaterial", blinkSeconds);
}

void Obstacles::LevelFail() {
  if (!gpm) return;
  if (gpm->mainCanvas) gpm->mainCanvas->setActive(true);
  gpm->loseLevel(FailCause::CarCrashed);
}

void Obstacles::Complete() {
  if (!gpm) return;
  if (gpm->mainCanvas) gpm->mainCanvas->setActive(true);
  gpm->LevelComplete();
}

void Obstacles::reflect(engine::TypeBuilder<Obstacles>& t) {
  t.field("gpm", &Obstacles::gpm)
      .field("materialToRender", &Obstacles::materialToRender)
      .field("objectMaterial", &Obstacles::objectMaterial)
      .field("isAnimator", &Obstacles::isAnimator)
      .field("needsPassenger", &Obstacles::needsPassenger)
      .field("blinkSeconds", &Obstacles::blinkSeconds)
      .field("failAfter", &Obstacles::failAfter)
      .field("completeAfter", &Obstacles::completeAfter)
      .op("changeMaterial", &Obstacles::changeMaterial)
      .op("changeMaterial2", &Obstacles::changeMaterial2)
      .op("LevelFail", &Obstacles::LevelFail)
      .op("Complete", &Obstacles::Complete);
}

SKY_COMPONENT(Obstacles)
