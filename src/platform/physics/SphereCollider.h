#pragma once
// A sphere of `radius` around `center`, scaled by the largest axis of the object's scale.

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  static void reflect(TypeBuilder<SphereCollider>& t) {
    t.inherit<Collider>().field("radius", &SphereCollider::radius);
  }

  void appendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const override;
  ShapeParams shapeParams() const override { return {radius, 0, 0, 0, 0, 0}; }
  std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, bool forDynamicBody) override;
};

}  // namespace engine
