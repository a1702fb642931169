/*
 * Gives a sphere collider its two forms: a box of triangles for static geometry and a sphere shape
 * for physics. Both use the absolute radius times the largest absolute scale axis.
 */
#include "platform/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine {
namespace {
float largestAxis(const Vec3& s) {
  return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}
}  // namespace

void SphereCollider::appendTriangles(std::vector<float>& vertices,
                                     std::vector<int>& triangles) const {
  // World-axis box around the sphere, so the object's rotation does not matter.
  const Transform& t = transform();
  const float r = std::abs(radius) * largestAxis(t.lossyScale());
  const Mat4 place = glm::translate(Mat4(1), t.transformPoint(center));
  appendBoxTriangles(place, Vec3(0), Vec3(r), vertices, triangles);
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const Vec3& scale, bool) {
  const float r = std::abs(radius) * largestAxis(scale);
  // Must come before the floor below, as std::max would let a NaN or infinite radius through.
  if (!std::isfinite(r)) {
    log().contentError(describe(), "radius must be finite");
    return nullptr;
  }
  // A zero radius or scale still gives a tiny sphere. Radius 0.5 at scale (1, -3, 2) gives 1.5.
  return std::make_unique<btSphereShape>(std::max(r, 1e-3f));
}

SKY_COMPONENT(engine::SphereCollider)

}  // namespace engine
