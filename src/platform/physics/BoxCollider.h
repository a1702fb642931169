#pragma once
// A box of `size` around `center`, in the object's own axes and scale.

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vec3 size{1};

  static void reflect(TypeBuilder<BoxCollider>& t) {
    t.inherit<Collider>().field("size", &BoxCollider::size);
  }

  void appendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const override;
  ShapeParams shapeParams() const override { return {size.x, size.y, size.z, 0, 0, 0}; }
  std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, bool forDynamicBody) override;
};

}  // namespace engine
