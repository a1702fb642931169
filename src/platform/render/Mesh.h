#pragma once
// Triangle geometry on the CPU: vertices with normals and texture coordinates,
// and a triangle list of indices (counter-clockwise seen from outside).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct MeshVertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
};

// A run of indices drawn with one material slot.
struct Submesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct Mesh {
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  // Parts drawn with material slots 0, 1, ...; empty: the whole mesh is slot 0.
  std::vector<Submesh> submeshes;
  Vec3 boundsMin{0};
  Vec3 boundsMax{0};

  size_t triangleCount() const { return indices.size() / 3; }
  // Appends a vertex and returns its index.
  uint32_t addVertex(const Vec3& position, const Vec3& normal, const Vec2& uv);
  void addTriangle(uint32_t a, uint32_t b, uint32_t c);
  // The parts, with the implicit single part filled in (no copy: drawn every frame).
  size_t partCount() const { return submeshes.empty() ? 1 : submeshes.size(); }
  Submesh part(size_t i) const {
    return submeshes.empty() ? Submesh{0, static_cast<uint32_t>(indices.size())} : submeshes[i];
  }
  // Recomputes boundsMin / boundsMax from the vertices.
  void computeBounds();
};

}  // namespace engine
