/*
 * Each fixed step turns stick and button input into a velocity for the Rigidbody on the same
 * object, then brings the object's yaw, the speed effect and the animator into line with it. Held
 * flags from the setters are combined with the input buttons, so either source works alone.
 * Walking uses the camera's ground heading and leaves vertical speed to the body; flight follows
 * the full view direction and sets all three axes.
 */
#include "platform/kits/ThirdPersonController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

// Turns `from` towards `to` (both yaw degrees) by at most `step`.
float turnTowards(float from, float to, float step) {
  // The remainder lies within -180 to 180, so the turn takes the short way round: from 350 to 10
  // gives 20, and a step of 5 returns 355.
  const float delta = std::remainder(to - from, 360.0f);
  return from + std::clamp(delta, -step, step);
}

}  // namespace

// Looks the body up on each call, so one added later is picked up; `reported_` keeps a missing one
// from logging every fixed step.
Rigidbody* ThirdPersonController::requireBody() {
  Rigidbody* body = getComponent<Rigidbody>();
  if (!body && !reported_) {
    log().contentError(describe(), "needs a Rigidbody on the same object; the controller is idle");
    reported_ = true;
  }
  return body;
}

void ThirdPersonController::onEnable() {
  // -1 equals neither 0 nor 1, so the next showSpeedEffect call gets past its check and sets the
  // effect whatever state it was left in.
  effectShown_ = -1;
  animator_ = object().getComponentInChildren<Animator>(true);
}

void ThirdPersonController::onDisable() {
  sprinting_ = false;
  showSpeedEffect(false);
  currentSpeed_ = 0;
  writeAnimator();
}

void ThirdPersonController::writeAnimator() {
  Animator* a = animator_.get();
  if (!a) return;
  if (!speedParameter.empty()) a->setFloat(speedParameter, currentSpeed_);
  if (!sprintingParameter.empty()) a->setBool(sprintingParameter, sprinting_);
  if (!flyingParameter.empty()) a->setBool(flyingParameter, flying_);
}

void ThirdPersonController::setFlying(bool flying) {
  flying_ = flying;
  if (Rigidbody* body = requireBody()) {
    body->setUseGravity(!flying);
    if (flying) body->setVelocity(Vec3(0));  // hover where the take-off left us
  }
  writeAnimator();
}

void ThirdPersonController::showSpeedEffect(bool show) {
  if (effectShown_ == static_cast<int>(show)) return;
  effectShown_ = show;
  if (SceneObject* effect = speedEffect.get()) effect->setActive(show);
}

void ThirdPersonController::fixedUpdate() {
  Rigidbody* body = requireBody();
  if (!body) return;
  const Input* input = engine().subsystem<Input>();
  Vec2 stick(0);
  bool sprintButtonHeld = false, climb = climbHeld_, descend = descendHeld_;
  if (input) {
    stick = {input->axis(horizontalAxis), input->axis(verticalAxis)};
    sprintButtonHeld = input->button(sprintButton);
    climb = climb || input->button(climbButton);
    descend = descend || input->button(descendButton);
  }
  // A diagonal of (1, 1) would be about 1.41 times too fast; shorter tilts are kept for slower
  // movement.
  if (glm::length(stick) > 1) stick = glm::normalize(stick);
  const bool moving = glm::length(stick) > 0.1f;
  sprinting_ = moving && (sprintHeld_ || sprintButtonHeld);

  // The camera's view and its heading on the ground.
  const SceneObject* view = camera.get();
  const Vec3 viewForward = view ? view->transform().forward() : kForward;
  Vec3 heading(viewForward.x, 0, viewForward.z);
  if (glm::length(heading) < 1e-4f && view) heading = -view->transform().up() * Vec3(1, 0, 1);
  heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : kForward;
  // The heading turned a quarter about the vertical: (0, 0, 1) gives (1, 0, 0).
  const Vec3 right(heading.z, 0, -heading.x);

  Vec3 velocity;
  if (flying_) {
    const Vec3 along = glm::length(viewForward) > 1e-4f ? glm::normalize(viewForward) : heading;
    const float speed = sprinting_ ? flySprintSpeed : flySpeed;
    // Climb and descend held together cancel to 0.
    velocity = (along * stick.y + right * stick.x) * speed +
               kUp * (climbSpeed * (static_cast<float>(climb) - static_cast<float>(descend)));
  } else {
    const float speed = sprinting_ ? sprintSpeed : walkSpeed;
    velocity = (heading * stick.y + right * stick.x) * speed;
    velocity.y = body->velocity().y;  // gravity keeps its say
  }
  body->setVelocity(velocity);
  currentSpeed_ = flying_ ? glm::length(velocity) : glm::length(Vec3(velocity.x, 0, velocity.z));

  // Face the way we move (in flight with no stick input: the view's heading).
  const Vec3 facing = moving ? heading * stick.y + right * stick.x : (flying_ ? heading : Vec3(0));
  if (glm::length(facing) > 1e-4f) {
    const float yaw = glm::degrees(std::atan2(facing.x, facing.z));
    const float current = transform().eulerAngles().y;
    const float step = turnSpeed * engine().clock().fixedDeltaTime();
    // Rotation is rebuilt from yaw alone, so pitch and roll are dropped.
    transform().setRotation(eulerToQuat({0, turnTowards(current, yaw, step), 0}));
  }
  showSpeedEffect(sprinting_ && speedEffectAllowed);
  writeAnimator();
}

SKY_COMPONENT(engine::ThirdPersonController)

}  // namespace engine
