#pragma once
// Geometry uploaded to the GPU. Besides position, normal and uv each vertex
// carries a pattern position and normal: the object-space point in metres
// where procedural patterns (windows, road lines) are evaluated, so they keep
// their size whether the mesh is drawn scaled or merged into a batch.

#include <epoxy/gl.h>

#include <vector>

#include "platform/render/Mesh.h"

namespace engine {

struct GpuVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Vec3 patternPosition;
  Vec3 patternNormal;
};

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Uploads a shared mesh: pattern coordinates equal the object-space ones.
  void upload(const Mesh& mesh);
  void upload(const std::vector<GpuVertex>& vertices, const std::vector<uint32_t>& indices);
  // Draws `count` indices from `first` (all when count is 0).
  void draw(uint32_t first = 0, uint32_t count = 0) const;
  uint32_t indexCount() const { return indexCount_; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  uint32_t indexCount_ = 0;
};

}  // namespace engine
