#pragma once
// A capsule of total `height` (end to end) and `radius` around `center`,
// along the object's X, Y or Z axis.

#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  enum class Direction { X, Y, Z };
  float radius = 0.5f;
  float height = 2;
  Direction direction = Direction::Y;

  static void reflect(TypeBuilder<CapsuleCollider>& t) {
    t.inherit<Collider>()
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .enumField("direction", &CapsuleCollider::direction, {"X", "Y", "Z"});
  }

  void appendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const override;
  ShapeParams shapeParams() const override {
    return {radius, height, static_cast<float>(direction), 0, 0, 0};
  }
  std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, bool forDynamicBody) override;

 private:
  // Radius and height after scaling, and the local half extents of the capsule's box.
  Vec3 scaledHalfExtents(const Vec3& scale) const;
};

}  // namespace engine
