#include "platform/render/LodGroup.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace engine {

bool LodGroup::showsFar(float pixelsPerMetre, const Vec3& eye) const {
  const float distance = std::max(glm::length(transform().position() - eye), 0.5f);
  return size * pixelsPerMetre / distance < switchPixels;
}

void LodGroup::reflect(TypeBuilder<LodGroup>& t) {
  t.field("size", &LodGroup::size).field("switchPixels", &LodGroup::switchPixels);
}

}  // namespace engine

SKY_COMPONENT(engine::LodGroup)
