/*
 * Computes how many window pixels a canvas unit covers and keeps a shared list of enabled
 * canvases. onEnable appends and onDisable removes, so re-enabling a canvas moves it to the end.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float scale(Vec2 window, Vec2 reference, float matchWidthOrHeight) {
  // A zero or negative size, on either side, gives scale 1 instead of a division by zero or a
  // logarithm with no finite result.
  if (reference.x <= 0 || reference.y <= 0 || window.x <= 0 || window.y <= 0) return 1.0f;
  // Blend in log space, so a window twice as wide and half as tall keeps scale 1 at 0.5.
  const float w = std::log2(window.x / reference.x);
  const float h = std::log2(window.y / reference.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // For a 1920x720 window on 1280x720, w is log2(1.5) and h is 0: match 0 gives 1.5, match 1 gives
  // 1, and 0.5 gives about 1.22.
  return std::exp2(w + (h - w) * match);
}
}  // namespace

float Canvas::scaleFor(Vec2 window) const {
  return scale(window, referenceResolution, matchWidthOrHeight);
}

float Canvas::defaultScaleFor(Vec2 window) {
  return scale(window, Vec2(1280, 720), 0.5f);
}

namespace {
std::vector<Ref<Canvas>>& activeList() {
  static std::vector<Ref<Canvas>> list;
  return list;
}
}  // namespace

void Canvas::onEnable() {
  auto& list = activeList();
  std::erase_if(list, [](const Ref<Canvas>& c) { return !c; });  // drop the destroyed
  list.emplace_back(this);
}

void Canvas::onDisable() {
  std::erase_if(activeList(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

const std::vector<Ref<Canvas>>& Canvas::active() {
  return activeList();
}

void Canvas::reflect(TypeBuilder<Canvas>& t) {
  t.field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("sortOrder", &Canvas::sortOrder)
      .enumField("area", &Canvas::area, {"screen", "safeArea", "clearArea"});
}

}  // namespace engine

SKY_COMPONENT(engine::Canvas)
