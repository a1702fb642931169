/*
 * Owns the tile blobs, the Detour mesh that points into them and the query that points at the
 * mesh, and answers nearest-point and path queries through them. Loading replaces all three
 * together, and a failed load leaves the object empty. Paths first find a polygon corridor, then
 * pull it straight into corners.
 */
#include "platform/nav/NavMesh.h"

#include <fmt/format.h>

namespace engine {
namespace {
constexpr int kMaxQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
}  // namespace

void NavMesh::clear() {
  // The order follows the pointers: query before mesh, mesh before the blobs it reads.
  query_.reset();
  mesh_.reset();
  tiles_ = {};
}

std::string NavMesh::load(NavMeshTiles tiles) {
  clear();
  std::string error = adopt(std::move(tiles));
  // A refused load has already stored its tiles, so they are dropped again here.
  if (!error.empty()) clear();
  return error;
}

std::string NavMesh::adopt(NavMeshTiles tiles) {
  // Stored before any tile is added, because Detour keeps pointers into these buffers.
  tiles_ = std::move(tiles);
  std::unique_ptr<dtNavMesh, FreeMesh> mesh(dtAllocNavMesh());
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query(dtAllocNavMeshQuery());
  if (!mesh || !query) return "out of memory";
  if (dtStatusFailed(mesh->init(&tiles_.params))) return "bad tile layout";
  for (size_t i = 0; i < tiles_.tiles.size(); ++i) {
    auto& blob = tiles_.tiles[i];
    // No DT_TILE_FREE_DATA: the blobs stay ours, and live as long as the mesh.
    if (dtStatusFailed(mesh->addTile(blob.data(), static_cast<int>(blob.size()), 0, 0, nullptr)))
      return fmt::format("tile {} was refused", i);
  }
  if (dtStatusFailed(query->init(mesh.get(), kMaxQueryNodes))) return "query set-up failed";
  mesh_ = std::move(mesh);
  query_ = std::move(query);
  return {};
}

size_t NavMesh::polygonCount() const {
  size_t n = 0;
  if (!mesh_) return n;
  const dtNavMesh& m = *mesh_;
  // This walks tile slots, and an unused slot has no header.
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (const dtMeshTile* t = m.getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

bool NavMesh::nearestPoint(const Vec3& p, const Vec3& extents, Vec3& out, dtPolyRef* ref) const {
  if (!query_) return false;
  dtPolyRef found = 0;
  float nearest[3];
  // Detour reports success with a reference of 0 when no polygon lies in the search box, so both
  // are tested.
  if (dtStatusFailed(query_->findNearestPoly(&p.x, &extents.x, &filter_, &found, nearest)) ||
      found == 0)
    return false;
  out = Vec3(nearest[0], nearest[1], nearest[2]);
  if (ref) *ref = found;
  return true;
}

bool NavMesh::findPath(const Vec3& from, const Vec3& to, const Vec3& extents,
                       std::vector<Vec3>& corners) const {
  // Cleared first, so a failed search leaves no old corners behind.
  corners.clear();
  Vec3 start, end;
  dtPolyRef startRef = 0, endRef = 0;
  if (!nearestPoint(from, extents, start, &startRef) || !nearestPoint(to, extents, end, &endRef))
    return false;
  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  if (dtStatusFailed(query_->findPath(startRef, endRef, &start.x, &end.x, &filter_, polys,
                                      &polyCount, kMaxPathPolys)) ||
      polyCount == 0)
    return false;
  Vec3 target = end;
  if (polys[polyCount - 1] != endRef)  // partial: aim at the closest point of the last polygon
    query_->closestPointOnPoly(polys[polyCount - 1], &end.x, &target.x, nullptr);
  std::vector<float> points(kMaxPathPolys * 3);
  int count = 0;
  query_->findStraightPath(&start.x, &target.x, polys, polyCount, points.data(), nullptr, nullptr,
                           &count, kMaxPathPolys);
  for (int i = 0; i < count; ++i)
    corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
  return !corners.empty();
}

}  // namespace engine
