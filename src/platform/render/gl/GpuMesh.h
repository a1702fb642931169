#pragma once
// Geometry uploaded to the GPU. Besides position and normal each vertex
// carries a pattern position and normal: the object-space point in metres
// where procedural patterns (windows, road lines) are evaluated, so they keep
// their size whether the mesh is drawn scaled or merged into a batch.
//
// Merged (static) geometry also carries its material in every vertex, so a
// cell of the city draws in one call per surface kind. A shared mesh carries
// its shape only: its material and placement come per instance (GpuInstance).

#include <epoxy/gl.h>

#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

// Vertex attribute locations shared by the surface and shadow programs.
namespace attrib {
inline constexpr GLuint kPosition = 0, kNormal = 1, kPatternPosition = 3, kPatternNormal = 4;
inline constexpr GLuint kColor = 5, kEmissive = 6, kPatternColor = 7, kPatternCell = 8;
inline constexpr GLuint kPatternScale = 9, kModel = 10;  // the model matrix takes 10..13
}  // namespace attrib

// A material as vertex data: colour and smoothness, emissive, pattern colour
// and kind, pattern cell size.
struct MaterialVertex {
  Vec4 color{0.8f, 0.8f, 0.8f, 0.2f};
  Vec4 emissive{0};
  Vec4 patternColor{0.1f, 0.1f, 0.1f, 0};
  Vec2 patternCell{3, 3};

  static MaterialVertex of(const Material& m);
};

struct GpuVertex {
  Vec3 position;
  Vec3 normal;
  Vec3 patternPosition;
  Vec3 patternNormal;
  MaterialVertex material;
};

// One drawn copy of a shared mesh.
struct GpuInstance {
  Mat4 model{1};
  MaterialVertex material;
  Vec2 pad{0};
  Vec4 patternScale{1};
};

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Uploads a shared mesh's shape: pattern coordinates equal the object-space ones.
  void upload(const Mesh& mesh);
  // Uploads merged geometry with its materials in the vertices.
  void upload(const std::vector<GpuVertex>& vertices, const std::vector<uint32_t>& indices);
  // Draws `count` indices from `first` (all when count is 0).
  void draw(uint32_t first = 0, uint32_t count = 0) const;
  // Draws `instances` copies of `count` indices from `first`, their material and
  // placement read from `instanceBuffer` starting at instance `firstInstance`.
  void drawInstanced(uint32_t first, uint32_t count, GLuint instanceBuffer, size_t firstInstance,
                     int instances) const;
  uint32_t indexCount() const { return indexCount_; }

 private:
  void uploadBuffers(const void* vertices, size_t bytes, const std::vector<uint32_t>& indices);

  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  uint32_t indexCount_ = 0;
};

// Sets the placement attributes that merged geometry leaves out (identity
// model, unit pattern scale) for the draws that follow.
void setWorldSpacePlacement();

}  // namespace engine
