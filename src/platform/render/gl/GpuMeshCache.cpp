#include "platform/render/gl/GpuMeshCache.h"

namespace engine {

const GpuMesh& GpuMeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
  Entry& e = entries_[mesh.get()];
  // A new mesh may reuse the address of a freed one: the same mesh shares its owner.
  const bool same = !e.source.owner_before(mesh) && !mesh.owner_before(e.source);
  if (!e.gpu || !same || e.source.expired()) {
    e.source = mesh;
    e.gpu = std::make_unique<GpuMesh>();
    e.gpu->upload(*mesh);
  }
  return *e.gpu;
}

void GpuMeshCache::collect() {
  std::erase_if(entries_, [](const auto& kv) { return kv.second.source.expired(); });
}

}  // namespace engine
