/*
 * Holds a number within limits, changes it from code or from a pointer, and draws it. Pointer
 * input is turned into a value and goes through setValue(), which constrains, compares and then
 * runs the bindings. Drawing reads the value through normalizedValue(), which constrains it again
 * because the field is public and can be written directly.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {

float Slider::constrain(float v) const {
  // The limits may be given in reverse, and std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN compares false with everything and would pass through the clamp. Infinity of either sign
  // also ends at the lower limit.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValueWithoutNotify(float v) {
  value = constrain(v);
}

void Slider::setValue(float v) {
  const float next = constrain(v);
  // Compared after constraining, so a drag beyond the end, or one that rounds to the same whole
  // number, runs no calls.
  if (next == value) return;
  value = next;
  const auto calls = onValueChanged;  // a call may change the bindings
  // An error from one call is logged and the rest still run. The value is read anew for each, so
  // if a call sets the slider, later ones get the newer value.
  for (const ValueCall& c : calls)
    if (auto err = runValueCall(c, value); !err.empty())
      log().contentError(describe(), "onValueChanged: " + err);
}

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  // The span keeps its sign, so reversed limits work: from 10 to 0, a value of 7.5 gives -2.5 /
  // -10 = 0.25. Equal limits give 0 instead of a division by zero.
  return span == 0 ? 0.0f : std::clamp((constrain(value) - minValue) / span, 0.0f, 1.0f);
}

bool Slider::pointerPressed(const PointerEvent& e) {
  if (!interactable || !isActiveAndEnabled()) return false;
  setFromPointer(e);
  return true;
}

void Slider::pointerDragged(const PointerEvent& e) {
  // Tested again here because the slider may be switched off while a pointer still holds it.
  if (interactable) setFromPointer(e);
}

void Slider::setFromPointer(const PointerEvent& e) {
  const Rect& r = e.node.rect;
  // The lower bound on the size keeps a collapsed rectangle from dividing by zero.
  const Vec2 f = (e.position - r.min) / glm::max(r.size(), Vec2(1e-3f));
  float t = 0;
  switch (direction) {
    case Direction::LeftToRight:
      t = f.x;
      break;
    case Direction::RightToLeft:
      t = 1 - f.x;
      break;
    case Direction::BottomToTop:
      // Window y grows downwards, so the fraction is turned round to make the bottom edge 0.
      t = 1 - f.y;
      break;
    case Direction::TopToBottom:
      t = f.y;
      break;
  }
  // The clamp lets a pointer dragged past the rectangle rest at an end. In a rectangle from x 100
  // to 300, a pointer at 150 gives t 0.25, which is 2.5 in a range of 0 to 10.
  setValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::draw(OverlayPainter& p, const UiNode& node, UiFonts&) {
  const Rect& r = node.rect;
  const bool horizontal =
      direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const float thickness = std::min(r.size().x, r.size().y) * std::clamp(trackThickness, 0.0f, 1.0f);
  Rect track = r;
  if (horizontal) {
    track.min.y = r.center().y - thickness * 0.5f;
    track.max.y = track.min.y + thickness;
  } else {
    track.min.x = r.center().x - thickness * 0.5f;
    track.max.x = track.min.x + thickness;
  }
  const float t = normalizedValue();
  // Starts as the whole track; the switch then moves the one edge that follows the value, and the
  // handle is later centred on that edge.
  Rect fill = track;
  switch (direction) {
    case Direction::LeftToRight:
      fill.max.x = track.min.x + track.size().x * t;
      break;
    case Direction::RightToLeft:
      fill.min.x = track.max.x - track.size().x * t;
      break;
    case Direction::BottomToTop:
      fill.min.y = track.max.y - track.size().y * t;
      break;
    case Direction::TopToBottom:
      fill.max.y = track.min.y + track.size().y * t;
      break;
  }
  const float radius = thickness * 0.5f;
  p.roundedRect(track, radius, backgroundColor);
  if (t > 0) p.roundedRect(fill, radius, fillColor);
  if (handleSize > 0 && interactable) {
    Vec2 at = fill.center();
    if (direction == Direction::LeftToRight) at.x = fill.max.x;
    if (direction == Direction::RightToLeft) at.x = fill.min.x;
    if (direction == Direction::BottomToTop) at.y = fill.min.y;
    if (direction == Direction::TopToBottom) at.y = fill.max.y;
    // handleSize is a diameter and h a radius: 28 canvas units at unit 2 give 28 pixels.
    const float h = handleSize * node.unit * 0.5f;
    p.ellipse({at - Vec2(h), at + Vec2(h)}, handleColor);
  }
}

void Slider::reflect(TypeBuilder<Slider>& t) {
  // The direction names stand in the order of the Direction enumerators; keep the two lists in
  // step.
  t.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("value", &Slider::value)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("interactable", &Slider::interactable)
      .enumField("direction", &Slider::direction,
                 {"leftToRight", "rightToLeft", "bottomToTop", "topToBottom"})
      .field("onValueChanged", &Slider::onValueChanged)
      .field("backgroundColor", &Slider::backgroundColor)
      .field("fillColor", &Slider::fillColor)
      .field("handleColor", &Slider::handleColor)
      .field("handleSize", &Slider::handleSize)
      .field("trackThickness", &Slider::trackThickness)
      .op("setValue", &Slider::setValue)
      .op("getValue", &Slider::getValue);
}

}  // namespace engine

SKY_COMPONENT(engine::Slider)
