#pragma once
// Draws the moving mesh renderers' parts as instanced runs: every part of the
// same mesh piece and surface kind is one draw, whatever its material and
// placement (both are instance data).

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/GpuMesh.h"
#include "platform/render/gl/StaticBatcher.h"

namespace engine {

// One part of a moving renderer, ready to draw.
struct DrawItem {
  const GpuMesh* mesh = nullptr;
  uint32_t firstIndex = 0, indexCount = 0;
  SurfaceKind kind = SurfaceKind::Plain;
  GpuInstance instance;
  Vec3 boundsMin{0}, boundsMax{0};
  float distance = 0;
  // A point light reaches it: it is drawn in a run of its own kind, so the
  // pieces no light reaches are drawn without paying for one.
  bool pointLit = false;
};

struct InstanceRun {
  const GpuMesh* mesh = nullptr;
  uint32_t firstIndex = 0, indexCount = 0;
  SurfaceKind kind = SurfaceKind::Plain;
  size_t firstInstance = 0;
  int instances = 0;
  Vec3 boundsMin{1e30f}, boundsMax{-1e30f};
  float distance = 1e30f;  // of its nearest instance
  bool pointLit = false;   // its pieces are reached by point lights
};

class InstanceBatcher {
 public:
  InstanceBatcher() = default;
  ~InstanceBatcher();
  InstanceBatcher(const InstanceBatcher&) = delete;
  InstanceBatcher& operator=(const InstanceBatcher&) = delete;

  // Groups `items` into runs and uploads their instances.
  void build(const std::vector<DrawItem>& items);
  const std::vector<InstanceRun>& runs() const { return runs_; }
  void draw(const InstanceRun& run) const;

 private:
  GLuint buffer_ = 0;
  size_t capacity_ = 0;
  std::vector<GpuInstance> instances_;
  std::vector<InstanceRun> runs_;
  struct Piece {
    const GpuMesh* mesh;
    uint32_t firstIndex, indexCount;
    SurfaceKind kind;
    bool pointLit;
    bool operator==(const Piece&) const = default;
  };
  struct PieceHash {
    size_t operator()(const Piece& p) const {
      // Mixed in 64 bits: a 40-bit shift of a 32-bit size_t is undefined.
      const uint64_t fields = (uint64_t(p.firstIndex) << 20) ^ (uint64_t(p.indexCount) << 40) ^
                              uint64_t(p.kind) ^ (uint64_t(p.pointLit) << 2);
      return std::hash<const void*>()(p.mesh) ^ std::hash<uint64_t>()(fields);
    }
  };
  struct SortKey {
    uint64_t key;
    uint32_t item;
  };
  std::unordered_map<Piece, uint32_t, PieceHash> pieces_;  // numbered as first met
  std::vector<SortKey> order_;
};

}  // namespace engine
