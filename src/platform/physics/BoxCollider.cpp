/*
 * Supplies a box as world triangles and as a Bullet shape, both from half the absolute size, so a
 * negative size gives the same box as a positive one.
 */
#include "platform/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"

namespace engine {

void BoxCollider::appendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const {
  appendBoxTriangles(transform().localToWorld(), center, glm::abs(size) * 0.5f, vertices,
                     triangles);
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const Vec3& scale, bool) {
  const Vec3 half = glm::abs(size * scale) * 0.5f;
  if (!isFinite(half)) {
    log().contentError(describe(), "size must be finite");
    return nullptr;
  }
  // A flat side still gets some thickness: size (2, 0, 2) at scale 1 gives half extents (1, 0.001,
  // 1), with a margin of 0.0001.
  auto shape = std::make_unique<btBoxShape>(toBt(glm::max(half, Vec3(1e-3f))));
  // Keep the margin inside thin boxes (Bullet's default would swallow them).
  shape->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f + 1e-4f));
  return shape;
}

SKY_COMPONENT(engine::BoxCollider)

}  // namespace engine
