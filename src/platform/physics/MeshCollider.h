#pragma once
// Triangles, either listed (`vertices` as points, `indices` three per
// triangle) or a built-in shape named in `primitive` ("box", "plane",
// "cylinder", "cone"; sizes as the renderer's primitives). Exact for static
// and kinematic use; on a dynamic body the convex hull of the points is used.

#include <string>

#include "platform/physics/Collider.h"

class btTriangleMesh;

namespace engine {

class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  std::string primitive;
  std::vector<Vec3> vertices;
  std::vector<int> indices;

  static void reflect(TypeBuilder<MeshCollider>& t) {
    t.inherit<Collider>()
        .field("primitive", &MeshCollider::primitive)
        .field("vertices", &MeshCollider::vertices)
        .field("indices", &MeshCollider::indices);
  }

  void appendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const override;
  ShapeParams shapeParams() const override;
  std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, bool forDynamicBody) override;

 private:
  // The triangles in the object's own axes (before scale); false (and a content
  // error) when the fields do not describe a valid mesh.
  bool localTriangles(std::vector<Vec3>& points, std::vector<int>& tris) const;
  std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace engine
