#include "platform/render/LodGroup.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace engine {

bool LodGroup::showsFar(uint64_t frame, float pixelsPerMetre, const Vec3& eye, float share) const {
  if (frame == decidedFrame_) return far_;
  decidedFrame_ = frame;
  const float distance = std::max(glm::length(transform().position() - eye), 0.5f);
  far_ = size * pixelsPerMetre / distance < switchPixels * share;
  return far_;
}

void LodGroup::reflect(TypeBuilder<LodGroup>& t) {
  t.field("size", &LodGroup::size).field("switchPixels", &LodGroup::switchPixels);
}

}  // namespace engine

SKY_COMPONENT(engine::LodGroup)
