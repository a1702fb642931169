#include "platform/render/gl/GpuMesh.h"

#include <cstddef>

namespace engine {

GpuMesh::~GpuMesh() {
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::upload(const Mesh& mesh) {
  std::vector<GpuVertex> v;
  v.reserve(mesh.vertices.size());
  for (const MeshVertex& m : mesh.vertices)
    v.push_back({m.position, m.normal, m.uv, m.position, m.normal});
  upload(v, mesh.indices);
}

void GpuMesh::upload(const std::vector<GpuVertex>& vertices, const std::vector<uint32_t>& indices) {
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
               vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  auto attribute = [](GLuint index, int size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, offsetof(GpuVertex, position));
  attribute(1, 3, offsetof(GpuVertex, normal));
  attribute(2, 2, offsetof(GpuVertex, uv));
  attribute(3, 3, offsetof(GpuVertex, patternPosition));
  attribute(4, 3, offsetof(GpuVertex, patternNormal));
  glBindVertexArray(0);
  indexCount_ = static_cast<uint32_t>(indices.size());
}

void GpuMesh::draw(uint32_t first, uint32_t count) const {
  if (!vao_) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count ? count : indexCount_ - first),
                 GL_UNSIGNED_INT, reinterpret_cast<const void*>(first * sizeof(uint32_t)));
}

}  // namespace engine
