#pragma once
// World-space triangles to build a navigation mesh from: xyz per vertex, three
// vertex indices per triangle. A triangle is walkable from the side its
// counter-clockwise winding faces (outward normals, as meshes are usually made).

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct NavGeometry {
  std::vector<float> vertices;
  std::vector<int> triangles;

  // Appends the 12 outward-facing triangles of the box from `min` to `max`.
  void addBox(const Vec3& min, const Vec3& max);

  size_t vertexCount() const { return vertices.size() / 3; }
  size_t triangleCount() const { return triangles.size() / 3; }
  // Empty when usable, else what is wrong (sizes, indices, non-finite numbers).
  std::string validate() const;
};

}  // namespace engine
