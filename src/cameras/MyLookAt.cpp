/*
 * Measures the distance to the target late in the frame, then either hides the arrow's object or
 * turns it and rewrites its label.
 */
#include "cameras/MyLookAt.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/SceneObject.h"

std::string MyLookAt::distanceText(float d) {
  // 12.5 reads "Targets: 12 M" and 13.5 reads "Targets: 14 M".
  return fmt::format("Targets: {} M", static_cast<long>(std::nearbyint(d)));  // ties go to even
}

void MyLookAt::lateUpdate() {
  if (!target) return;
  const engine::Vec3 to = target->transform().position();
  distance = glm::distance(transform().position(), to);
  // Returns before the label is written, so the text keeps its last distance.
  if (distance <= 2) {
    object().setActive(false);
    return;
  }
  transform().lookAt(to, engine::kUp);
  if (distTxt) distTxt->setText(distanceText(distance));
}

void MyLookAt::reflect(engine::TypeBuilder<MyLookAt>& t) {
  t.field("target", &MyLookAt::target)
      .field("distance", &MyLookAt::distance)
      .field("distTxt", &MyLookAt::distTxt);
}

SKY_COMPONENT(MyLookAt)
