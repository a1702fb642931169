/*
 * Steers an object from the player's input on each update. Keys act as a speed, scaled by the
 * frame time, while the scroll wheel moves the object by its amount directly. The angles build up
 * in rotationX and rotationY and are never read back from the transform, so the first drag
 * replaces whatever rotation it had.
 */
#include "cameras/CameraMovement.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "state/InputActions.h"

void CameraMovement::update() {
  engine::Input* in = engine().subsystem<engine::Input>();
  if (!in) return;
  const float dt = engine().clock().deltaTime();
  engine::Transform& t = transform();
  const float scroll = in->axis(InputActions::MouseScrollWheel);
  t.translate({0, scroll * zoomSpeed, scroll * zoomSpeed}, true);
  // Opposite keys cancel out. Two neighbouring keys add up to a length of about 1.41.
  engine::Vec3 move(0);
  if (in->key("RightArrow")) move.x += 1;
  if (in->key("LeftArrow")) move.x -= 1;
  if (in->key("UpArrow")) move.z += 1;
  if (in->key("DownArrow")) move.z -= 1;
  t.translate(move * speed * dt, true);
  if (in->pointerHeld()) {
    rotationX += in->axis(InputActions::MouseX) * sensX * dt;
    // With the default limits, 44 plus a step of 3 stops at 45.
    rotationY = std::clamp(rotationY + in->axis(InputActions::MouseY) * sensY * dt, minY, maxY);
    t.setLocalEulerAngles({-rotationY, rotationX, 0});
  }
}

void CameraMovement::reflect(engine::TypeBuilder<CameraMovement>& t) {
  t.field("speed", &CameraMovement::speed)
      .field("zoomSpeed", &CameraMovement::zoomSpeed)
      .field("minY", &CameraMovement::minY)
      .field("maxY", &CameraMovement::maxY)
      .field("sensX", &CameraMovement::sensX)
      .field("sensY", &CameraMovement::sensY)
      .field("rotationY", &CameraMovement::rotationY)
      .field("rotationX", &CameraMovement::rotationX);
}

SKY_COMPONENT(CameraMovement)
