/*
 * Turns one finger's drag into axis values. A press claims the pad, each drag writes the movement
 * since the last event, and a release or disabling frees the pad and writes zero, so no turn is
 * left on the axes.
 */
#include "platform/ui/TouchPad.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace engine {

bool TouchPad::pointerPressed(const PointerEvent& e) {
  if (held()) return false;
  pointer_ = e.pointerId;
  last_ = e.position;
  write(Vec2(0));
  return true;
}

void TouchPad::pointerDragged(const PointerEvent& e) {
  if (e.pointerId != pointer_) return;
  // Dividing by the unit makes the speed independent of screen scale: at unit 2, 10 pixels count
  // as 5. The floor prevents a division by zero.
  const Vec2 moved = (e.position - last_) / std::max(e.node.unit, 1e-3f);
  last_ = e.position;
  write(Vec2(moved.x, -moved.y) * sensitivity);
}

void TouchPad::pointerReleased(const PointerEvent& e, bool) {
  if (e.pointerId != pointer_) return;
  pointer_ = -1;
  write(Vec2(0));
}

void TouchPad::onDisable() {
  if (!held()) return;
  pointer_ = -1;
  write(Vec2(0));
}

void TouchPad::write(Vec2 v) {
  if (Input* input = engine().subsystem<Input>()) {
    input->setAxis(horizontalAxis, v.x, InputSource::OnScreen);
    input->setAxis(verticalAxis, v.y, InputSource::OnScreen);
  }
}

void TouchPad::reflect(TypeBuilder<TouchPad>& t) {
  t.field("horizontalAxis", &TouchPad::horizontalAxis)
      .field("verticalAxis", &TouchPad::verticalAxis)
      .field("sensitivity", &TouchPad::sensitivity);
}

}  // namespace engine

SKY_COMPONENT(engine::TouchPad)
