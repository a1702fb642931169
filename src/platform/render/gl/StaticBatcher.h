#pragma once
// Merges the static mesh renderers of an engine into one mesh per material and
// city cell, in world space, so a whole block draws in a handful of calls.
// Rebuilt when a static renderer appears, goes, or changes material.

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/gl/GpuMesh.h"

namespace engine {

class Engine;

struct StaticBatch {
  MaterialPtr material;
  std::unique_ptr<GpuMesh> mesh;
  uint32_t triangles = 0;
  bool castShadows = true;
  Vec3 boundsMin{0}, boundsMax{0};
};

class StaticBatcher {
 public:
  // Rebuilds if anything static changed since the last call.
  void update(Engine& engine);
  const std::vector<StaticBatch>& batches() const { return batches_; }
  int rebuildCount() const { return rebuilds_; }

 private:
  std::vector<StaticBatch> batches_;
  uint64_t revision_ = 0;
  const Engine* engine_ = nullptr;
  int rebuilds_ = 0;
};

}  // namespace engine
