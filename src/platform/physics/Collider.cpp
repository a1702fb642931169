/*
 * Ties a collider's active time to the physics subsystem: onEnable registers it, and onDisable or
 * the destructor takes it out. Also holds the box-to-triangles helper that the box and capsule
 * colliders share.
 */
#include "platform/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PrimitiveTriangles.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  // The world is torn down without hooks; leave the simulation quietly.
  if (physics_) physics_->remove(*this, false);
}

Vec3 Collider::worldCenter() const {
  return transform().transformPoint(center);
}

void Collider::onEnable() {
  physics_ = engine().subsystem<Physics>();
  if (!physics_) {
    log().contentError(describe(), "no physics subsystem; the collider is idle");
    return;
  }
  physics_->add(*this);
}

void Collider::onDisable() {
  if (physics_) physics_->remove(*this);
  physics_ = nullptr;
}

void appendBoxTriangles(const Mat4& toWorld, const Vec3& localCenter, const Vec3& halfExtents,
                        std::vector<float>& vertices, std::vector<int>& triangles) {
  std::vector<Vec3> points;
  std::vector<int> tris;
  primitiveTriangles("box", points, tris);
  // Indices count points, not floats: with 24 floats already in the list, the new corners start at
  // 8.
  const int base = static_cast<int>(vertices.size() / 3);
  for (const Vec3& p : points) {
    // Doubling takes corners at ±0.5 to ±halfExtents, so 0.5 with a half extent of 3 lands 3 from
    // the centre.
    const Vec3 w = Vec3(toWorld * Vec4(localCenter + p * 2.0f * halfExtents, 1));
    vertices.insert(vertices.end(), {w.x, w.y, w.z});
  }
  for (int i : tris) triangles.push_back(base + i);
}

}  // namespace engine
