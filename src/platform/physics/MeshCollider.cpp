/*
 * Every use of the mesh goes through localTriangles, which either hands back the triangles or logs
 * a content error and fails. From them appendTriangles writes world-space triangles, while
 * makeShape builds a convex hull for a dynamic body and an exact triangle mesh otherwise. For the
 * exact shape the collider also holds the triangle data, which Bullet does not copy.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <functional>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PrimitiveTriangles.h"

namespace engine {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

bool MeshCollider::localTriangles(std::vector<Vec3>& points, std::vector<int>& tris) const {
  // A named primitive wins over listed vertices and indices, even when its name is unknown.
  if (!primitive.empty()) {
    if (primitiveTriangles(primitive, points, tris)) return true;
    log().contentError(describe(), fmt::format("field \"primitive\": unknown shape \"{}\" (box, "
                                               "plane, cylinder, cone)",
                                               primitive));
    return false;
  }
  if (vertices.empty() || indices.empty()) {
    log().contentError(describe(), "needs a \"primitive\" or \"vertices\" and \"indices\"");
    return false;
  }
  if (indices.size() % 3 != 0) {
    log().contentError(describe(), "field \"indices\": count must be a multiple of 3");
    return false;
  }
  for (const Vec3& v : vertices)
    if (!isFinite(v)) {
      log().contentError(describe(), "field \"vertices\": every coordinate must be finite");
      return false;
    }
  // Checked here because the indices are later used to read points without a bounds test.
  for (int i : indices)
    if (i < 0 || i >= static_cast<int>(vertices.size())) {
      log().contentError(describe(), fmt::format("field \"indices\": {} is not a vertex (0..{})", i,
                                                 vertices.size() - 1));
      return false;
    }
  points = vertices;
  tris = indices;
  return true;
}

Collider::ShapeParams MeshCollider::shapeParams() const {
  // The remainder stays below 1000003, a range in which a float holds every whole number exactly,
  // so different remainders never compare equal.
  return {static_cast<float>(std::hash<std::string>{}(primitive) % 1000003),
          static_cast<float>(vertices.size()),
          static_cast<float>(indices.size()),
          0,
          0,
          0};
}

void MeshCollider::appendTriangles(std::vector<float>& out, std::vector<int>& triangles) const {
  std::vector<Vec3> points;
  std::vector<int> tris;
  if (!localTriangles(points, tris)) return;
  const Mat4& toWorld = transform().localToWorld();
  const int base = static_cast<int>(out.size() / 3);
  for (const Vec3& p : points) {
    // center is added before the scale applies, as in worldCenter: center (1, 0, 0) at scale 2
    // shifts the points by 2 world units.
    const Vec3 w = Vec3(toWorld * Vec4(p + center, 1));
    out.insert(out.end(), {w.x, w.y, w.z});
  }
  for (int i : tris) triangles.push_back(base + i);
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const Vec3& scale, bool forDynamicBody) {
  std::vector<Vec3> points;
  std::vector<int> tris;
  if (!localTriangles(points, tris)) return nullptr;
  if (forDynamicBody) {
    auto hull = std::make_unique<btConvexHullShape>();
    // The false puts off the bounds update, which then runs once after the last point instead of
    // once per point.
    for (const Vec3& p : points) hull->addPoint(toBt(p * scale), false);
    hull->recalcLocalAabb();
    return hull;
  }
  auto mesh = std::make_unique<btTriangleMesh>();
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    mesh->addTriangle(toBt(points[tris[i]] * scale), toBt(points[tris[i + 1]] * scale),
                      toBt(points[tris[i + 2]] * scale));
  auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  // Physics::rebuildShape frees the old shape before it calls makeShape, so replacing the old
  // triangles here leaves no shape reading them.
  mesh_ = std::move(mesh);  // the shape reads the triangles from here
  return shape;
}

SKY_COMPONENT(engine::MeshCollider)

}  // namespace engine
