#pragma once
// Moves a character's rigid body relative to a camera's heading from the
// "Horizontal" and "Vertical" axes: walking and sprinting on the ground, or in
// flight hovering without gravity, moving along the view and climbing or
// descending. The sprint's speed effect is shown only while the game allows it
// (`speedEffectAllowed`). Needs a dynamic Rigidbody on the same object. When
// an Animator is on the object or below it, the controller writes its speed,
// sprint and flight to the parameters named below (an empty name skips one).

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class Rigidbody;

class ThirdPersonController : public Component {
 public:
  Ref<SceneObject> camera;       // heading source; world axes when none
  Ref<SceneObject> speedEffect;  // shown while sprinting, if allowed
  bool speedEffectAllowed = false;
  float walkSpeed = 3;  // metres per second
  float sprintSpeed = 8;
  float flySpeed = 10;
  float flySprintSpeed = 25;
  float climbSpeed = 5;
  float turnSpeed = 720;  // degrees per second
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  std::string sprintButton = "Sprint";
  std::string climbButton = "Jump";
  std::string descendButton = "Crouch";
  std::string speedParameter = "speed";  // float, metres per second
  std::string sprintingParameter = "isSprinting";
  std::string flyingParameter = "isFlying";

  static void reflect(TypeBuilder<ThirdPersonController>& t) {
    t.field("camera", &ThirdPersonController::camera)
        .field("speedEffect", &ThirdPersonController::speedEffect)
        .field("speedEffectAllowed", &ThirdPersonController::speedEffectAllowed)
        .field("walkSpeed", &ThirdPersonController::walkSpeed)
        .field("sprintSpeed", &ThirdPersonController::sprintSpeed)
        .field("flySpeed", &ThirdPersonController::flySpeed)
        .field("flySprintSpeed", &ThirdPersonController::flySprintSpeed)
        .field("climbSpeed", &ThirdPersonController::climbSpeed)
        .field("turnSpeed", &ThirdPersonController::turnSpeed)
        .field("horizontalAxis", &ThirdPersonController::horizontalAxis)
        .field("verticalAxis", &ThirdPersonController::verticalAxis)
        .field("sprintButton", &ThirdPersonController::sprintButton)
        .field("climbButton", &ThirdPersonController::climbButton)
        .field("descendButton", &ThirdPersonController::descendButton)
        .field("speedParameter", &ThirdPersonController::speedParameter)
        .field("sprintingParameter", &ThirdPersonController::sprintingParameter)
        .field("flyingParameter", &ThirdPersonController::flyingParameter)
        .op("setSprinting", &ThirdPersonController::setSprinting)
        .op("setFlying", &ThirdPersonController::setFlying)
        .op("toggleFlying", &ThirdPersonController::toggleFlying)
        .op("setClimbing", &ThirdPersonController::setClimbing)
        .op("setDescending", &ThirdPersonController::setDescending)
        .op("setSpeedEffectAllowed", &ThirdPersonController::setSpeedEffectAllowed)
        .op("isFlying", &ThirdPersonController::isFlying)
        .op("isSprinting", &ThirdPersonController::isSprinting);
  }

  // Held sprint from an on-screen button (the sprint input button works too).
  void setSprinting(bool sprinting) { sprintHeld_ = sprinting; }
  // Flight switches gravity off on the body; leaving it switches gravity back on.
  void setFlying(bool flying);
  void toggleFlying() { setFlying(!flying_); }
  void setClimbing(bool climbing) { climbHeld_ = climbing; }
  void setDescending(bool descending) { descendHeld_ = descending; }
  void setSpeedEffectAllowed(bool allowed) { speedEffectAllowed = allowed; }
  bool isFlying() const { return flying_; }
  // Sprint held and moving.
  bool isSprinting() const { return sprinting_; }
  // Current speed over the ground (or through the air), metres per second.
  float currentSpeed() const { return currentSpeed_; }

  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;

 private:
  Rigidbody* requireBody();
  void showSpeedEffect(bool show);
  void writeAnimator();

  bool flying_ = false;
  bool sprintHeld_ = false;
  bool climbHeld_ = false;
  bool descendHeld_ = false;
  bool sprinting_ = false;
  float currentSpeed_ = 0;
  int effectShown_ = -1;    // unknown at first
  Ref<Animator> animator_;  // looked up when enabled
  bool reported_ = false;
};

}  // namespace engine
