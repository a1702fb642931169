#include "cameras/OrbitCam.h"

#include <algorithm>

#include "gameplay/GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "state/GameConstants.h"
#include "state/InputActions.h"
#include "state/PlayerSettings.h"
#include "state/Tags.h"

// Takes off at most one full turn before clamping. With limits -20 and 80, 370 becomes 10, while
// 90 is cut to 80.
float OrbitCam::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void OrbitCam::start() {
  const engine::Vec3 e = transform().eulerAngles();
  rotationYAxis = e.y;
  // Pitch as a signed angle: a camera tilted up reads 350 in [0, 360), which
  // would otherwise clamp to the top limit and jump on the first orbit step.
  rotationXAxis = e.x > 180 ? e.x - 360 : e.x;
  if (auto* body = getComponent<engine::Rigidbody>()) body->setFreezeRotation(true);
}

void OrbitCam::update() {
  aimTest();
}

void OrbitCam::aimTest() {
  auto* physics = engine().subsystem<engine::Physics>();
  if (!physics) return;
  engine::RaycastHit hit;
  // The power reaches as far as this ray (PlayerPowers::reach), so the button shows exactly
  // when a press would seize: a miss hides it too, unless the power is at work.
  const bool hitSomething =
      physics->raycast(transform().position(), transform().forward(), range, hit);
  if (hitSomething) shootHit = hit;
  const bool onTarget = hitSomething && hit.object && Tags::seizable(hit.object->tag());
  if (aimMark) aimMark->setActive(onTarget);
  engine::SceneObject* button = gpm ? gpm->lavitateBtn.get() : nullptr;
  if (!button) return;
  if (onTarget)
    button->setActive(true);
  else if (!GameConstants::isCarryingPatient)
    button->setActive(false);
}

void OrbitCam::lateUpdate() {
  if (!target) return;
  if (auto* in = engine().subsystem<engine::Input>(); in && in->pointerHeld()) {
    // The player's look speed and inverted look (mouse, touch and stick alike).
    auto& settings = engine().settings();
    const float speed = PlayerSettings::lookSpeed(settings);
    const float invert = PlayerSettings::invertY(settings) ? -1.0f : 1.0f;
    velocityX +=
        speed * xSpeed * in->axis(InputActions::MouseX);  // per frame, not scaled by the frame time
    velocityY += invert * speed * ySpeed * in->axis(InputActions::MouseY);
  }
  rotationYAxis += velocityX;
  rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
  const engine::Quat rotation = engine::eulerToQuat({rotationXAxis, rotationYAxis, 0});
  const engine::Vec3 position =
      target->transform().position() + rotation * engine::Vec3(0, 0, -distance);
  transform().setRotation(rotation);
  transform().setPosition(position);
  const float k = std::clamp(engine().clock().deltaTime() * smoothTime, 0.0f, 1.0f);
  velocityX *= 1 - k;
  velocityY *= 1 - k;
}

void OrbitCam::reflect(engine::TypeBuilder<OrbitCam>& t) {
  t.field("gpm", &OrbitCam::gpm)
      .field("target", &OrbitCam::target)
      .field("distance", &OrbitCam::distance)
      .field("xSpeed", &OrbitCam::xSpeed)
      .field("ySpeed", &OrbitCam::ySpeed)
      .field("yMinLimit", &OrbitCam::yMinLimit)
      .field("yMaxLimit", &OrbitCam::yMaxLimit)
      .field("smoothTime", &OrbitCam::smoothTime)
      .field("rotationYAxis", &OrbitCam::rotationYAxis)
      .field("rotationXAxis", &OrbitCam::rotationXAxis)
      .field("velocityX", &OrbitCam::velocityX)
      .field("velocityY", &OrbitCam::velocityY)
      .field("range", &OrbitCam::range)
      .field("aimMark", &OrbitCam::aimMark);
}

SKY_COMPONENT(OrbitCam)
