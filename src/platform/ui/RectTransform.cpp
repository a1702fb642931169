/*
 * Turns anchors, pivot and offsets into a window-pixel rectangle and registers the fields under
 * their names.
 */
#include "platform/ui/RectTransform.h"

namespace engine {

Rect RectTransform::layout(const Rect& parent, float unit) const {
  const Vec2 areaMin = parent.at(anchorMin);
  const Vec2 areaMax = parent.at(anchorMax);
  const Vec2 size = (areaMax - areaMin) + sizeDelta * unit;
  // On one axis, with parent 0 to 200, anchors and pivot 0.5, anchoredPosition 10, sizeDelta 100
  // and unit 2: size is 200, the pivot lands at 120, and the result runs from 20 to 220.
  const Vec2 pivotAt = areaMin + (areaMax - areaMin) * pivot + anchoredPosition * unit;
  const Vec2 min = pivotAt - size * pivot;
  return {min, min + size};
}

void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
  t.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta)
      .field("bleed", &RectTransform::bleed);
}

}  // namespace engine

SKY_COMPONENT(engine::RectTransform)
