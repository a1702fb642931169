/*
 * Bakes static meshes into world-space vertex and index buffers grouped by grid cell, then picks
 * which of them to draw. update() sorts pieces into one map of cells per level, turns each into a
 * StaticBatch and notes the root cells; oversized pieces go into a single separate batch. select()
 * walks down from the roots, choosing a level by distance, while selectCasters() scans one level
 * flat. Both hand out pointers into the stored batches, which hold only until the next update()
 * that rebuilds.
 */
#include "platform/render/gl/StaticBatcher.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/InstanceList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"

namespace engine {
namespace {

const Material& defaultMaterial() {
  static const Material m;
  return m;
}

// Geometry of one cell being built: vertices and, per surface kind, its
// casters' and other pieces' triangles.
struct Building {
  std::vector<GpuVertex> vertices;
  std::vector<uint32_t> indices[kSurfaceKinds][2];  // [kind][casts shadows]
  // Inside out at first, so the first vertex sets both corners.
  Vec3 boundsMin{1e30f}, boundsMax{-1e30f};
};

// Rounds towards minus infinity for positive b: floorDiv(-1, 2) is -1 and floorDiv(-3, 2) is -2.
// Plain division would give 0 for -1 and merge the cells on both sides of the origin.
int floorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

void addPiece(Building& b, const Mesh& mesh, const Submesh& part, const Mat4& model,
              const Vec3& scale, const Material& material, bool castShadows) {
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale; the
  // result still needs normalizing.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  const MaterialVertex mv = MaterialVertex::of(material);
  auto& out = b.indices[static_cast<int>(surfaceKind(material))][castShadows ? 1 : 0];
  // Only the vertices this part uses, renumbered.
  std::unordered_map<uint32_t, uint32_t> remap;
  for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
    const uint32_t src = mesh.indices[i];
    // emplace keeps the existing number when the vertex was already copied; otherwise the new
    // number is the slot that push_back fills next. The map lives for one part only, because the
    // material is stored in each vertex and parts may differ in it.
    auto [it, added] = remap.emplace(src, static_cast<uint32_t>(b.vertices.size()));
    if (added) {
      const MeshVertex& v = mesh.vertices[src];
      const Vec3 world = Vec3(model * Vec4(v.position, 1));
      b.vertices.push_back(
          {world, glm::normalize(normalMatrix * v.normal), v.position * scale, v.normal, mv});
      b.boundsMin = glm::min(b.boundsMin, world);
      b.boundsMax = glm::max(b.boundsMax, world);
    }
    out.push_back(it->second);
  }
}

// Casters' indices are stored twice, the vertices once. With 6 plain non-casting indices, 12 plain
// casting, 3 patterned non-casting and 9 patterned casting, the ranges are plain {0, 18},
// patterned {18, 12}, unlit {30, 0} and casters {30, 21}.
StaticBatch finish(Building& b, int level) {
  StaticBatch batch;
  batch.level = level;
  batch.boundsMin = b.boundsMin;
  batch.boundsMax = b.boundsMax;
  // Each kind's pieces in one run, then the casters of every kind again, so the
  // shadow map draws a cell in one call too.
  std::vector<uint32_t> indices;
  for (int k = 0; k < kSurfaceKinds; ++k) {
    batch.kinds[k].first = static_cast<uint32_t>(indices.size());
    for (int cast = 0; cast < 2; ++cast)
      indices.insert(indices.end(), b.indices[k][cast].begin(), b.indices[k][cast].end());
    batch.kinds[k].count = static_cast<uint32_t>(indices.size()) - batch.kinds[k].first;
  }
  batch.casters.first = static_cast<uint32_t>(indices.size());
  for (int k = 0; k < kSurfaceKinds; ++k)
    indices.insert(indices.end(), b.indices[k][1].begin(), b.indices[k][1].end());
  batch.casters.count = static_cast<uint32_t>(indices.size()) - batch.casters.first;
  batch.mesh = std::make_unique<GpuMesh>();
  batch.mesh->upload(b.vertices, indices);
  return batch;
}

}  // namespace

// Unlit wins over any pattern. The value also indexes the per-kind arrays, so it must stay below
// kSurfaceKinds.
SurfaceKind surfaceKind(const Material& m) {
  if (m.unlit) return SurfaceKind::Unlit;
  return m.pattern == MaterialPattern::None ? SurfaceKind::Plain : SurfaceKind::Patterned;
}

uint32_t StaticBatch::triangles() const {
  uint32_t n = 0;
  for (const IndexRange& r : kinds) n += r.count / 3;
  return n;
}

// On each axis at most one difference is positive, and inside the box's extent the distance is 0.
// For p.x = 5 and a box from -1 to 1, max(-6, 4) gives 4.
float distanceToBox(const Vec3& p, const Vec3& lo, const Vec3& hi) {
  return glm::length(glm::max(glm::max(lo - p, p - hi), Vec3(0)));
}

void StaticBatcher::update(Engine& engine, const DetailRules& rules) {
  if (engine_ == &engine && revision_ == MeshRenderer::staticRevision() && rules_ == rules) return;
  engine_ = &engine;
  revision_ = MeshRenderer::staticRevision();
  rules_ = rules;
  ++rebuilds_;

  std::map<Key, Building> building[kLevels];
  Building large;
  for (MeshRenderer* r : InstanceList<MeshRenderer, StaticMeshRenderers>::all()) {
    if (&r->engine() != &engine || !r->mesh()) continue;
    const Transform& t = r->transform();
    const Mat4& model = t.localToWorld();
    const Vec3 scale = t.lossyScale();
    const Vec3 size = (r->mesh()->boundsMax - r->mesh()->boundsMin) * glm::abs(scale);
    // How big a piece looks from afar: its middle dimension (a post is as thin
    // as it is wide, a road as wide as it is across).
    const float extent =
        std::max(std::min(size.x, size.y), std::min(std::max(size.x, size.y), size.z));
    // The pivot alone picks the cell, so a piece is never split; the bounds grow from its vertices
    // and may reach past the cell's edge.
    const Vec3 centre = t.position();
    const int cx = static_cast<int>(std::floor(centre.x / kCellSize));
    const int cz = static_cast<int>(std::floor(centre.z / kCellSize));
    const auto& mats = r->materials();
    // Ground, roads and river span many cells: one batch of their own, so they
    // do not stretch a cell's bounds over the city.
    if (std::max(size.x, size.z) > kCellSize) {
      for (size_t part = 0; part < r->mesh()->partCount(); ++part) {
        // Parts beyond the end of the material list share its last entry; an empty list or a null
        // entry falls back to the default.
        const Material* m = mats.empty() ? nullptr : mats[std::min(part, mats.size() - 1)].get();
        addPiece(large, *r->mesh(), r->mesh()->part(part), model, scale, m ? *m : defaultMaterial(),
                 r->castShadows);
      }
      continue;
    }
    for (int level = 0; level < kLevels; ++level) {
      // A post of 0.3 by 4 by 0.3 has extent 0.3: under the default rules it stays at levels 0 and
      // 1 and is dropped at level 2, where 0.8 is needed.
      if (extent < rules.minimumSize[level]) continue;
      const auto mesh = primitiveDetail(r->mesh(), rules.roundDetail[level]);
      const int span = 1 << level;
      // A piece in fine cell -3 lands in cell -2 at level 1 and cell -1 at level 2.
      Building& b = building[level][{floorDiv(cx, span), floorDiv(cz, span)}];
      for (size_t part = 0; part < mesh->partCount(); ++part) {
        const Material* m = mats.empty() ? nullptr : mats[std::min(part, mats.size() - 1)].get();
        addPiece(b, *mesh, mesh->part(part), model, scale, m ? *m : defaultMaterial(),
                 r->castShadows);
      }
    }
  }
  // A coarser cell's bounds hold its finer cells' pieces too (the small ones it
  // leaves out), so culling a cell culls everything below it.
  for (int level = 1; level < kLevels; ++level)
    for (const auto& [key, child] : building[level - 1]) {
      auto parent = building[level].find({floorDiv(key.first, 2), floorDiv(key.second, 2)});
      if (parent == building[level].end()) continue;
      parent->second.boundsMin = glm::min(parent->second.boundsMin, child.boundsMin);
      parent->second.boundsMax = glm::max(parent->second.boundsMax, child.boundsMax);
    }
  large_.reset();
  if (!large.vertices.empty()) large_ = std::make_unique<StaticBatch>(finish(large, 0));
  roots_.clear();
  for (int level = 0; level < kLevels; ++level) {
    levels_[level].clear();
    for (auto& [key, b] : building[level]) {
      levels_[level].emplace(key, finish(b, level));
      const int span = 1 << (kLevels - 1 - level);
      // Every level adds its roots, since a cell may hold pieces too small for any coarser level.
      // The sort and erase below remove repeats, which would otherwise be visited and drawn more
      // than once.
      roots_.push_back({floorDiv(key.first, span), floorDiv(key.second, span)});
    }
  }
  std::sort(roots_.begin(), roots_.end());
  roots_.erase(std::unique(roots_.begin(), roots_.end()), roots_.end());
}

// Emits a cell's own batch or descends to its four children, never both, so a piece is not drawn
// at two levels at once. A batch that is too far or out of view ends the branch.
void StaticBatcher::visit(int level, Key cell, const FrameView& view, const float until[2],
                          float drawDistance,
                          std::vector<std::pair<float, const StaticBatch*>>& out) const {
  // A cell's children may exist where it has nothing of its own (all pieces too small).
  auto it = levels_[level].find(cell);
  const StaticBatch* b = it == levels_[level].end() ? nullptr : &it->second;
  if (b) {
    const float d = distanceToBox(view.position, b->boundsMin, b->boundsMax);
    if (d > drawDistance || !view.sees(b->boundsMin, b->boundsMax)) return;
    // Level 2 is compared with mediumUntil and level 1 with fineUntil; level 0 has nothing finer
    // and is taken at any distance.
    if (level == 0 || d >= until[level - 1]) {
      out.push_back({d, b});
      return;
    }
  } else if (level == 0) {
    return;
  }
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      visit(level - 1, {cell.first * 2 + i, cell.second * 2 + j}, view, until, drawDistance, out);
}

void StaticBatcher::select(const FrameView& view, float fineUntil, float mediumUntil,
                           float drawDistance, std::vector<const StaticBatch*>& out) const {
  // found_ is scratch space kept between calls to reuse its memory, so one batcher cannot run two
  // selects at the same time.
  found_.clear();
  const float until[2] = {fineUntil, mediumUntil};
  for (const Key& k : roots_) visit(kLevels - 1, k, view, until, drawDistance, found_);
  std::sort(found_.begin(), found_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  out.clear();
  for (const auto& [d, b] : found_) out.push_back(b);
  // Underneath everything: drawn last, where the rest left it uncovered.
  if (large_ && view.sees(large_->boundsMin, large_->boundsMax)) out.push_back(large_.get());
}

// Uses the same level at every distance, so pieces dropped from that level cast no shadow. The
// oversized batch is added without a view test.
void StaticBatcher::selectCasters(const FrameView& shadowView, int level,
                                  std::vector<const StaticBatch*>& out) const {
  out.clear();
  for (const auto& [key, b] : levels_[std::clamp(level, 0, kLevels - 1)])
    if (b.casters.count > 0 && shadowView.sees(b.boundsMin, b.boundsMax)) out.push_back(&b);
  if (large_ && large_->casters.count > 0) out.push_back(large_.get());
}

}  // namespace engine
