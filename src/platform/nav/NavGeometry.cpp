/*
 * Appends boxes to flat vertex and index arrays, and checks such arrays for sizes, finite numbers
 * and index range before they are used.
 */
#include "platform/nav/NavGeometry.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

void NavGeometry::addBox(const Vec3& min, const Vec3& max) {
  // Indices are shifted past the vertices already present: for a second box the base is 8, so face
  // {0, 4, 6} becomes 8, 12, 14.
  const int base = static_cast<int>(vertexCount());
  for (int i = 0; i < 8; ++i) {  // corner i: bit 0 picks max x, bit 1 max y, bit 2 max z
    vertices.push_back(i & 1 ? max.x : min.x);
    vertices.push_back(i & 2 ? max.y : min.y);
    vertices.push_back(i & 4 ? max.z : min.z);
  }
  // Two triangles per face, counter-clockwise seen from outside.
  static constexpr int kFaces[12][3] = {{0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5},
                                        {0, 1, 5}, {0, 5, 4}, {2, 6, 7}, {2, 7, 3},
                                        {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
  for (const auto& f : kFaces)
    for (int k : f) triangles.push_back(base + k);
}

// Sizes are checked first, so the vertex count used for the index range is whole. Empty arrays
// pass.
std::string NavGeometry::validate() const {
  if (vertices.size() % 3 != 0)
    return fmt::format("{} vertex coordinates is not a multiple of 3", vertices.size());
  if (triangles.size() % 3 != 0)
    return fmt::format("{} triangle indices is not a multiple of 3", triangles.size());
  for (size_t i = 0; i < vertices.size(); ++i)
    if (!std::isfinite(vertices[i])) return fmt::format("vertex {} is not finite", i / 3);
  // A signed count keeps the comparison with the int indices signed.
  const auto count = static_cast<long long>(vertexCount());
  for (size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] < 0 || triangles[i] >= count)
      return fmt::format("triangle {} names vertex {} of {}", i / 3, triangles[i], count);
  return {};
}

}  // namespace engine
