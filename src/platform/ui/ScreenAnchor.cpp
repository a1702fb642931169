/*
 * Projects a world point to window pixels in each late update and writes it as a fraction into the
 * anchors of a RectTransform.
 */
#include "platform/ui/ScreenAnchor.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void ScreenAnchor::lateUpdate() {
  auto* rt = getComponent<RectTransform>();
  if (!rt) return;
  Vec2 at{-1, -1};  // off the screen
  Camera* camera = Camera::drawing(engine());
  if (camera && target) {
    const Vec2 screen = Screen::size();
    const Vec3 p = camera->worldToScreenPoint(target->transform().position() + offset, screen);
    // Dividing by the window size turns pixels into fractions: 480 of 1920 is 0.25. Anchors count
    // within the parent's rectangle, so the spot matches when the parent covers the whole window.
    if (p.z > 0 && p.z <= maxDistance) at = {p.x / screen.x, p.y / screen.y};
  }
  rt->anchorMin = rt->anchorMax = at;
}

void ScreenAnchor::reflect(TypeBuilder<ScreenAnchor>& t) {
  t.field("target", &ScreenAnchor::target)
      .field("offset", &ScreenAnchor::offset)
      .field("maxDistance", &ScreenAnchor::maxDistance);
}

}  // namespace engine

SKY_COMPONENT(engine::ScreenAnchor)
