/*
 * Builds a mesh by appending vertices and triangles. Adding leaves the bounds as they were, so
 * computeBounds must run after the last vertex.
 */
#include "platform/render/Mesh.h"

namespace engine {

uint32_t Mesh::addVertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
  vertices.push_back({position, normal, uv});
  return static_cast<uint32_t>(vertices.size() - 1);
}

void Mesh::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.insert(indices.end(), {a, b, c});
}

void Mesh::computeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vec3(0);
    return;
  }
  // Starting from a real vertex keeps the origin out of the box.
  boundsMin = boundsMax = vertices.front().position;
  for (const auto& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

}  // namespace engine
