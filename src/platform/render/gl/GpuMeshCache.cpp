#include "platform/render/gl/GpuMeshCache.h"

namespace engine {

const GpuMesh& GpuMeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
  if (mesh.get() == last_ && last_) return *lastGpu_;
  Entry& e = entries_[mesh.get()];
  // A new mesh may reuse the address of a freed one: the same mesh shares its owner.
  const bool same = !e.source.owner_before(mesh) && !mesh.owner_before(e.source);
  if (!e.gpu || !same || e.source.expired()) {
    e.source = mesh;
    e.gpu = std::make_unique<GpuMesh>();
    e.gpu->upload(*mesh);
  }
  last_ = mesh.get();
  lastGpu_ = e.gpu.get();
  return *e.gpu;
}

void GpuMeshCache::collect() {
  last_ = nullptr;
  std::erase_if(entries_, [](const auto& kv) { return kv.second.source.expired(); });
}

}  // namespace engine
