#pragma once
// Merges the static mesh renderers of an engine into cells of the city, in
// world space, with their materials in the vertices, so a cell draws in one
// call per surface kind. Three levels of detail, each a grid of its own: fine
// 48 m cells with every piece, 96 m cells with coarser round shapes and the
// smallest pieces left out, 192 m cells with the coarsest shapes and only what
// still shows from afar. Rebuilt when a static renderer appears, goes or
// changes material, or when the detail rules change.

#include <map>
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/gl/FrameData.h"
#include "platform/render/gl/GpuMesh.h"

namespace engine {

class Engine;

enum class SurfaceKind { Plain, Patterned, Unlit };
inline constexpr int kSurfaceKinds = 3;
SurfaceKind surfaceKind(const Material& m);

struct IndexRange {
  uint32_t first = 0, count = 0;
};

struct StaticBatch {
  std::unique_ptr<GpuMesh> mesh;
  IndexRange kinds[kSurfaceKinds];  // what each surface program draws
  IndexRange casters;               // the shadow casters, all kinds together
  Vec3 boundsMin{1e30f}, boundsMax{-1e30f};
  int level = 0;
  uint32_t triangles() const;
};

// What the levels of detail keep: round shapes at `roundDetail[level]`
// (primitiveDetail) and pieces at least `minimumSize[level]` metres across.
struct DetailRules {
  int roundDetail[3] = {0, 1, 2};
  float minimumSize[3] = {0, 0.2f, 0.8f};
  bool operator==(const DetailRules&) const = default;
};

class StaticBatcher {
 public:
  static constexpr int kLevels = 3;
  static constexpr float kCellSize = 48;  // finest cells; each level doubles it

  // Rebuilds if anything static (or the rules) changed since the last call.
  void update(Engine& engine, const DetailRules& rules);
  int rebuildCount() const { return rebuilds_; }

  // The batches to draw for `view`: coarser ones where every point of a cell is
  // at least `fineUntil` (level 0 inside) or `mediumUntil` (level 1 inside)
  // away; nothing beyond `drawDistance` or outside the view. Nearest first.
  void select(const FrameView& view, float fineUntil, float mediumUntil, float drawDistance,
              std::vector<const StaticBatch*>& out) const;
  // The batches of detail `level` (0 the finest) with shadow casters inside
  // `shadowView`: a shadow shows little of a shape's facets.
  void selectCasters(const FrameView& shadowView, int level,
                     std::vector<const StaticBatch*>& out) const;

 private:
  using Key = std::pair<int, int>;
  void visit(int level, Key cell, const FrameView& view, const float until[2], float drawDistance,
             std::vector<std::pair<float, const StaticBatch*>>& out) const;

  std::map<Key, StaticBatch> levels_[kLevels];
  std::unique_ptr<StaticBatch> large_;  // pieces wider than a cell
  std::vector<Key> roots_;              // the coarsest cells with anything at any level
  mutable std::vector<std::pair<float, const StaticBatch*>> found_;
  uint64_t revision_ = 0;
  const Engine* engine_ = nullptr;
  DetailRules rules_;
  int rebuilds_ = 0;
};

// Distance from `p` to the nearest point of a box.
float distanceToBox(const Vec3& p, const Vec3& lo, const Vec3& hi);

}  // namespace engine
