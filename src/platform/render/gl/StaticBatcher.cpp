#include "platform/render/gl/StaticBatcher.h"

#include <map>
#include <tuple>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/InstanceList.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
namespace {

constexpr float kCellSize = 48;  // metres; batches are culled cell by cell

struct Building {
  std::vector<GpuVertex> vertices;
  std::vector<uint32_t> indices;
  MaterialPtr material;
  bool castShadows = false;
  Vec3 boundsMin{1e30f}, boundsMax{-1e30f};
};

}  // namespace

void StaticBatcher::update(Engine& engine) {
  if (engine_ == &engine && revision_ == MeshRenderer::staticRevision()) return;
  engine_ = &engine;
  revision_ = MeshRenderer::staticRevision();
  ++rebuilds_;

  std::map<std::tuple<const Material*, int, int, bool>, Building> groups;
  for (MeshRenderer* r : InstanceList<MeshRenderer>::all()) {
    if (!r->isStatic() || &r->engine() != &engine || !r->mesh()) continue;
    const Mesh& mesh = *r->mesh();
    const Transform& t = r->transform();
    const Mat4& model = t.localToWorld();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const Vec3 scale = t.lossyScale();
    const Vec3 centre = t.position();
    const int cx = static_cast<int>(std::floor(centre.x / kCellSize));
    const int cz = static_cast<int>(std::floor(centre.z / kCellSize));
    const auto parts = mesh.parts();
    for (size_t part = 0; part < parts.size(); ++part) {
      const auto& mats = r->materials();
      MaterialPtr material = mats.empty() ? nullptr : mats[std::min(part, mats.size() - 1)];
      Building& b = groups[{material.get(), cx, cz, r->castShadows}];
      b.material = material;
      b.castShadows = r->castShadows;
      // Only the vertices this part uses, renumbered.
      std::map<uint32_t, uint32_t> remap;
      for (uint32_t i = parts[part].firstIndex; i < parts[part].firstIndex + parts[part].indexCount;
           ++i) {
        const uint32_t src = mesh.indices[i];
        auto [it, added] = remap.emplace(src, static_cast<uint32_t>(b.vertices.size()));
        if (added) {
          const MeshVertex& v = mesh.vertices[src];
          const Vec3 world = Vec3(model * Vec4(v.position, 1));
          b.vertices.push_back(
              {world, glm::normalize(normalMatrix * v.normal), v.uv, v.position * scale, v.normal});
          b.boundsMin = glm::min(b.boundsMin, world);
          b.boundsMax = glm::max(b.boundsMax, world);
        }
        b.indices.push_back(it->second);
      }
    }
  }
  batches_.clear();
  for (auto& [key, b] : groups) {
    StaticBatch batch;
    batch.material = b.material;
    batch.mesh = std::make_unique<GpuMesh>();
    batch.mesh->upload(b.vertices, b.indices);
    batch.triangles = static_cast<uint32_t>(b.indices.size() / 3);
    batch.castShadows = b.castShadows;
    batch.boundsMin = b.boundsMin;
    batch.boundsMax = b.boundsMax;
    batches_.push_back(std::move(batch));
  }
}

}  // namespace engine
