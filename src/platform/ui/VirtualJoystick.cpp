/*
 * Turns a finger's place in the node's circle into a direction kept in value_, which feeds both
 * the axes and the drawn knob. The first finger claims the stick, and events from others are
 * ignored until it lets go. Releasing and disabling end in the same release().
 */
#include "platform/ui/VirtualJoystick.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace engine {

bool VirtualJoystick::pointerPressed(const PointerEvent& e) {
  if (held()) return false;  // one finger steers
  pointer_ = e.pointerId;
  // The press alone already steers, without a drag, and the axes are written before onPress runs.
  move(e);
  runButtonCalls(onPress, *this, "onPress");
  return true;
}

void VirtualJoystick::pointerDragged(const PointerEvent& e) {
  if (e.pointerId == pointer_) move(e);
}

void VirtualJoystick::pointerReleased(const PointerEvent& e, bool) {
  if (e.pointerId == pointer_) release();
}

void VirtualJoystick::onDisable() {
  if (held()) release();
}

void VirtualJoystick::move(const PointerEvent& e) {
  const Rect& r = e.node.rect;
  // The shorter side sets the circle; the floor of one pixel keeps an empty box from dividing by
  // zero.
  const float radius = std::max(1.0f, std::min(r.size().x, r.size().y) * 0.5f);
  Vec2 offset = (e.position - r.center()) / radius;
  offset.y = -offset.y;  // up is positive
  const float len = glm::length(offset);
  // With radius 100, a finger 30 right and 40 up gives (0.3, 0.4); one 150 to the right gives 1.5,
  // cut back to (1, 0). The direction survives outside the circle.
  value_ = len > 1 ? offset / len : offset;
  writeAxes();
}

void VirtualJoystick::release() {
  // The stick is at rest before onRelease runs, so a call that asks held() or value() sees it let
  // go.
  pointer_ = -1;
  value_ = Vec2(0);
  writeAxes();
  runButtonCalls(onRelease, *this, "onRelease");
}

void VirtualJoystick::writeAxes() {
  if (Input* input = engine().subsystem<Input>()) {
    input->setAxis(horizontalAxis, value_.x, InputSource::OnScreen);
    input->setAxis(verticalAxis, value_.y, InputSource::OnScreen);
  }
}

void VirtualJoystick::draw(OverlayPainter& p, const UiNode& node, UiFonts&) {
  const Rect& r = node.rect;
  const float radius = std::min(r.size().x, r.size().y) * 0.5f;
  const Vec2 centre = r.center();
  p.ring(centre, radius, radius * 0.86f, baseColor);
  p.ellipse({centre - Vec2(radius * 0.86f), centre + Vec2(radius * 0.86f)},
            Color{baseColor.r, baseColor.g, baseColor.b, baseColor.a * 0.4f});
  // Negates y again, as window y grows downwards. With radius 100 and knobSize 0.45, the knob's
  // centre travels at most 77.5 pixels and its own radius is 45.
  const Vec2 knob = centre + Vec2(value_.x, -value_.y) * radius * (1 - knobSize * 0.5f);
  const float k = radius * knobSize;
  p.ellipse({knob - Vec2(k), knob + Vec2(k)}, knobColor);
}

void VirtualJoystick::reflect(TypeBuilder<VirtualJoystick>& t) {
  t.field("horizontalAxis", &VirtualJoystick::horizontalAxis)
      .field("verticalAxis", &VirtualJoystick::verticalAxis)
      .field("onPress", &VirtualJoystick::onPress)
      .field("onRelease", &VirtualJoystick::onRelease)
      .field("baseColor", &VirtualJoystick::baseColor)
      .field("knobColor", &VirtualJoystick::knobColor)
      .field("knobSize", &VirtualJoystick::knobSize);
}

}  // namespace engine

SKY_COMPONENT(engine::VirtualJoystick)
