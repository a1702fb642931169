#pragma once
// A loaded navigation mesh with a query object for nearest points and paths.
// Holds the tile blobs Detour points into, so it is not copyable.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavMeshTiles.h"

namespace engine {

class NavMesh {
 public:
  // Takes the tiles; an empty string on success, else why they could not be loaded.
  std::string load(NavMeshTiles tiles);
  void clear();

  bool empty() const { return !mesh_ || tiles_.tiles.empty(); }
  size_t tileCount() const { return tiles_.tiles.size(); }
  size_t polygonCount() const;
  dtNavMesh* detour() const { return mesh_.get(); }
  dtNavMeshQuery* query() const { return query_.get(); }
  const dtQueryFilter& filter() const { return filter_; }

  // The mesh point nearest to `p` within `extents` (half sizes); false when none.
  bool nearestPoint(const Vec3& p, const Vec3& extents, Vec3& out, dtPolyRef* ref = nullptr) const;
  // Corners of the shortest path from `from` to `to` (both ends included); false
  // when either end is off the mesh. The path stops at the nearest reachable
  // point when `to` cannot be reached.
  bool findPath(const Vec3& from, const Vec3& to, const Vec3& extents,
                std::vector<Vec3>& corners) const;

 private:
  struct FreeMesh {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  };
  struct FreeQuery {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  };
  std::string adopt(NavMeshTiles tiles);

  NavMeshTiles tiles_;
  std::unique_ptr<dtNavMesh, FreeMesh> mesh_;
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
  dtQueryFilter filter_;
};

}  // namespace engine
