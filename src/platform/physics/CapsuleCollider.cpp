/*
 * Works out a capsule's scaled radius and half length in scaledHalfExtents and uses them both for
 * the bounding box given as triangles and for the Bullet shape, so both follow the same scaling
 * rules.
 */
#include "platform/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine {

Vec3 CapsuleCollider::scaledHalfExtents(const Vec3& scale) const {
  const Vec3 s = glm::abs(scale);
  const int along = static_cast<int>(direction);
  // The larger of the two cross scales sets the radius, as a Bullet capsule is round. With radius
  // 0.5, height 2, direction Y and scale (1, 2, 3), r is 1.5 and half is 2.
  const float across = std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
  const float r = std::abs(radius) * across;
  // A height shorter than the diameter is raised to it, leaving a sphere.
  const float half = std::max(std::abs(height) * s[along] * 0.5f, r);
  Vec3 extents(r);
  extents[along] = half;
  return extents;
}

void CapsuleCollider::appendTriangles(std::vector<float>& vertices,
                                      std::vector<int>& triangles) const {
  const Transform& t = transform();
  // The capsule's own box, in the object's axes but without its scale.
  const Mat4 place = glm::translate(Mat4(1), t.transformPoint(center)) * glm::toMat4(t.rotation());
  appendBoxTriangles(place, Vec3(0), scaledHalfExtents(t.lossyScale()), vertices, triangles);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vec3& scale, bool) {
  const Vec3 e = scaledHalfExtents(scale);
  const int along = static_cast<int>(direction);
  const float r = e[(along + 1) % 3];
  // Bullet adds the caps to this height itself: extents (1.5, 2, 1.5) along Y give 1, and 1 + 2 ×
  // 1.5 is the full 4.
  const float cylinder = 2 * (e[along] - r);  // length between the two half spheres
  if (!std::isfinite(r) || !std::isfinite(cylinder)) {
    log().contentError(describe(), "radius and height must be finite");
    return nullptr;
  }
  const float radiusUsed = std::max(r, 1e-3f);
  switch (direction) {
    case Direction::X:
      return std::make_unique<btCapsuleShapeX>(radiusUsed, cylinder);
    case Direction::Z:
      return std::make_unique<btCapsuleShapeZ>(radiusUsed, cylinder);
    case Direction::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(radiusUsed, cylinder);
}

SKY_COMPONENT(engine::CapsuleCollider)

}  // namespace engine
