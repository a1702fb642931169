#pragma once
// GPU copies of shared meshes, uploaded on first draw and dropped once the
// mesh itself is gone.

#include <memory>
#include <unordered_map>

#include "platform/render/gl/GpuMesh.h"

namespace engine {

class GpuMeshCache {
 public:
  const GpuMesh& get(const std::shared_ptr<const Mesh>& mesh);
  // Frees the copies of meshes no longer alive.
  void collect();
  // Call before each frame's lookups: within a frame no mesh dies, so the last
  // one found is remembered (a crowd asks for the same few meshes in a row).
  void newFrame() { last_ = nullptr; }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> source;
    std::unique_ptr<GpuMesh> gpu;
  };
  std::unordered_map<const Mesh*, Entry> entries_;
  const Mesh* last_ = nullptr;
  const GpuMesh* lastGpu_ = nullptr;
};

}  // namespace engine
