/*
 * Puts vertices and indices into GL buffers and describes their layout in a vertex array object.
 * Both upload forms go through uploadBuffers, which leaves the vertex array and vertex buffer
 * bound, because the attribute setup that follows acts on those bindings. Merged geometry brings
 * its material per vertex and is drawn with draw after setWorldSpacePlacement; a shared shape gets
 * material and placement from an instance buffer in drawInstanced.
 */
#include "platform/render/gl/GpuMesh.h"

#include <cstddef>

namespace engine {
namespace {

// GL ties the attribute to the buffer bound to GL_ARRAY_BUFFER at this moment, so the right one
// must be bound before the call.
void pointer(GLuint index, int size, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
}

// `base` is the byte offset of the MaterialVertex inside the first record. Divisor 0 steps per
// vertex, 1 per instance.
void materialPointers(GLsizei stride, size_t base, GLuint divisor) {
  pointer(attrib::kColor, 4, stride, base + offsetof(MaterialVertex, color));
  pointer(attrib::kEmissive, 4, stride, base + offsetof(MaterialVertex, emissive));
  pointer(attrib::kPatternColor, 4, stride, base + offsetof(MaterialVertex, patternColor));
  pointer(attrib::kPatternCell, 2, stride, base + offsetof(MaterialVertex, patternCell));
  for (GLuint a : {attrib::kColor, attrib::kEmissive, attrib::kPatternColor, attrib::kPatternCell})
    glVertexAttribDivisor(a, divisor);
}

Vec4 rgb(const Color& c, float w) {
  return {c.r, c.g, c.b, w};
}

}  // namespace

// Smoothness and pattern kind travel in the fourth components, so the surface shader must unpack
// them from the same places.
MaterialVertex MaterialVertex::of(const Material& m) {
  MaterialVertex v;
  v.color = rgb(m.color, m.smoothness);
  v.emissive = rgb(m.emissive, 0);
  v.patternColor = rgb(m.patternColor, static_cast<float>(m.pattern));
  v.patternCell = m.patternScale;
  return v;
}

GpuMesh::~GpuMesh() {
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

struct ShapeVertex {
  Vec3 position;
  Vec3 normal;
};

void GpuMesh::upload(const Mesh& mesh) {
  std::vector<ShapeVertex> v;
  v.reserve(mesh.vertices.size());
  for (const MeshVertex& m : mesh.vertices) v.push_back({m.position, m.normal});
  uploadBuffers(v.data(), v.size() * sizeof(ShapeVertex), mesh.indices);
  constexpr GLsizei stride = sizeof(ShapeVertex);
  // The pattern is worked out on the object's own surface.
  pointer(attrib::kPosition, 3, stride, offsetof(ShapeVertex, position));
  pointer(attrib::kNormal, 3, stride, offsetof(ShapeVertex, normal));
  pointer(attrib::kPatternPosition, 3, stride, offsetof(ShapeVertex, position));
  pointer(attrib::kPatternNormal, 3, stride, offsetof(ShapeVertex, normal));
  glBindVertexArray(0);
}

void GpuMesh::upload(const std::vector<GpuVertex>& vertices, const std::vector<uint32_t>& indices) {
  uploadBuffers(vertices.data(), vertices.size() * sizeof(GpuVertex), indices);
  constexpr GLsizei stride = sizeof(GpuVertex);
  pointer(attrib::kPosition, 3, stride, offsetof(GpuVertex, position));
  pointer(attrib::kNormal, 3, stride, offsetof(GpuVertex, normal));
  pointer(attrib::kPatternPosition, 3, stride, offsetof(GpuVertex, patternPosition));
  pointer(attrib::kPatternNormal, 3, stride, offsetof(GpuVertex, patternNormal));
  materialPointers(stride, offsetof(GpuVertex, material), 0);
  glBindVertexArray(0);
}

void GpuMesh::uploadBuffers(const void* vertices, size_t bytes,
                            const std::vector<uint32_t>& indices) {
  // The names are made once; a later upload refills the same buffers.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
  }
  // The vertex array records the index buffer binding, so it has to be bound before the index
  // buffer is.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  indexCount_ = static_cast<uint32_t>(indices.size());
}

// With 36 indices, first 6 and count 0 draw the remaining 30, starting 24 bytes into the index
// buffer.
void GpuMesh::draw(uint32_t first, uint32_t count) const {
  if (!vao_) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count ? count : indexCount_ - first),
                 GL_UNSIGNED_INT, reinterpret_cast<const void*>(first * sizeof(uint32_t)));
}

void GpuMesh::drawInstanced(uint32_t first, uint32_t count, GLuint instanceBuffer,
                            size_t firstInstance, int instances) const {
  if (!vao_ || instances <= 0) return;
  glBindVertexArray(vao_);
  // The starting instance is chosen by aiming the attributes at its bytes, so they are set again
  // for each draw: firstInstance 10 begins 10 * sizeof(GpuInstance) into the buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  constexpr GLsizei stride = sizeof(GpuInstance);
  const size_t base = firstInstance * sizeof(GpuInstance);
  materialPointers(stride, base + offsetof(GpuInstance, material), 1);
  pointer(attrib::kPatternScale, 3, stride, base + offsetof(GpuInstance, patternScale));
  glVertexAttribDivisor(attrib::kPatternScale, 1);
  // A mat4 attribute fills four consecutive locations, one column each, with column c lying c *
  // sizeof(Vec4) bytes into the matrix.
  for (GLuint c = 0; c < 4; ++c) {
    pointer(attrib::kModel + c, 4, stride, base + offsetof(GpuInstance, model) + c * sizeof(Vec4));
    glVertexAttribDivisor(attrib::kModel + c, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count ? count : indexCount_ - first),
                          GL_UNSIGNED_INT, reinterpret_cast<const void*>(first * sizeof(uint32_t)),
                          instances);
}

// These constants apply where a vertex array has no array enabled for the location. They are
// context state, not part of a mesh, so one call can serve several draws.
void setWorldSpacePlacement() {
  glVertexAttrib4f(attrib::kPatternScale, 1, 1, 1, 1);
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttrib4f(attrib::kModel + c, c == 0 ? 1.f : 0.f, c == 1 ? 1.f : 0.f, c == 2 ? 1.f : 0.f,
                     c == 3 ? 1.f : 0.f);
}

}  // namespace engine
