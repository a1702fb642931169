#include "cameras/MyLookAt.h"

#include <fmt/format.h>

#include <cmath>

#include "npc/EnemyHelpers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

std::string MyLookAt::distanceText(float d) {
  // 12.5 reads "Targets: 12 M" and 13.5 reads "Targets: 14 M".
  return fmt::format("Targets: {} M", static_cast<long>(std::nearbyint(d)));  // ties go to even
}

void MyLookAt::lateUpdate() {
  if (!target) {
    if (target.id().index == 0) return;  // never given one
    // What it pointed at is gone (an enemy killed and removed): the nearest enemy still alive
    // takes over, and with none left the arrow has nothing to show.
    target = enemy::nearestAlive(object().world(), transform().position());
    if (!target) {
      object().setActive(false);
      return;
    }
  }
  const engine::Vec3 to = target->transform().position();
  distance = glm::distance(transform().position(), to);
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
