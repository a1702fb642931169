/*
 * Chooses between the near and far form from an estimate of the group's height on screen, measured
 * from its centre.
 */
#include "platform/render/LodGroup.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace engine {

Vec3 LodGroup::centrePosition() const {
  const SceneObject* c = centre.get();
  return (c ? c->transform() : transform()).position();
}

bool LodGroup::showsFar(float pixelsPerMetre, const Vec3& eye, float share) const {
  // The floor avoids a division by zero with the eye at the centre.
  const float distance = std::max(glm::length(centrePosition() - eye), 0.5f);
  // Size 1.8 at 1000 pixels per metre is 36 pixels tall from 50 m, below 40, so the far form
  // shows.
  return size * pixelsPerMetre / distance < switchPixels * share;
}

void LodGroup::reflect(TypeBuilder<LodGroup>& t) {
  t.field("size", &LodGroup::size)
      .field("switchPixels", &LodGroup::switchPixels)
      .field("radius", &LodGroup::radius)
      .field("centre", &LodGroup::centre)
      .field("nearShadow", &LodGroup::nearShadow);
}

}  // namespace engine

SKY_COMPONENT(engine::LodGroup)
