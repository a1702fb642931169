/*
 * Cuts triangle geometry into a grid of square tiles and turns each into a Detour blob.
 * buildNavMeshTiles checks the input, derives one shared Recast configuration, marks triangles by
 * slope and sorts them into per-tile lists; threads then run buildTile, which goes from voxels
 * (rasterise) to polygons (buildPolygons) to a packed blob (packTile). The shared input is only
 * read while threads run and each tile writes to its own slot, so no lock is needed. A non-empty
 * string from a step means failure. setLayout runs last because it needs the largest polygon count
 * among the finished tiles.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#include "platform/core/Threads.h"

namespace engine {
namespace {

// Detour's default query filter skips polygons whose flags are 0, so a polygon needs this bit to
// be found or walked on.
constexpr unsigned short kWalkableFlag = 1;
// Detour's own limit per polygon; dtCreateNavMeshData refuses a larger value.
constexpr int kVertsPerPoly = 6;
// The remaining 10 bits hold the salt that tells a reused tile slot from its former content;
// Detour refuses a layout that leaves fewer.
constexpr int kPolyRefBits = 22;  // tile + polygon bits of a 32-bit Detour reference

// Lets unique_ptr release Recast objects through their own free functions, so the early returns
// below leak nothing.
template <class T, void (*Free)(T*)>
struct RecastFree {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield,
                    RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// The tile grid laid over the geometry's bounds.
struct TileGrid {
  float bmin[3];
  float bmax[3];
  // Side of a tile in world units: 128 cells of 0.3 give 38.4.
  float tileWorld;
  int tilesX;
  int tilesZ;
  int count() const { return tilesX * tilesZ; }
};

// What every tile shares: the geometry, each triangle's area, the Recast settings.
struct BuildInput {
  // References only: what they name must outlive the worker threads.
  const NavGeometry& geometry;
  const std::vector<unsigned char>& areas;
  const rcConfig& base;
  const TileGrid& grid;
};

// Converts world units to whole cells. Height and radius round up and climb rounds down, so the
// voxel agent is never smaller or a better climber than the configured one: radius 0.5 at cell
// size 0.3 becomes 2 cells, height 2.0 at cell height 0.1 becomes 20.
rcConfig recastConfig(const NavMeshConfig& c) {
  rcConfig cfg{};
  cfg.cs = c.cellSize;
  cfg.ch = c.cellHeight;
  cfg.walkableSlopeAngle = c.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(c.agentHeight / c.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(c.agentMaxClimb / c.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(c.agentRadius / c.cellSize));
  cfg.maxEdgeLen = static_cast<int>(c.edgeMaxLength / c.cellSize);
  cfg.maxSimplificationError = c.edgeMaxError;
  // The configured sizes are side lengths while Recast wants areas: 8 becomes 64 cells.
  cfg.minRegionArea = static_cast<int>(rcSqr(c.regionMinSize));
  cfg.mergeRegionArea = static_cast<int>(rcSqr(c.regionMergeSize));
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.tileSize = c.tileSize;
  // Each tile is built with a margin of its neighbours' geometry, so that erosion and region edges
  // at the seam come out as if the mesh were one piece. With a radius of 2 cells the margin is 5,
  // and a 128-cell tile is voxelised at 138 by 138.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  // The setting is in cells, the result in world units (6 cells of 0.3 give 1.8). Below 0.9 cells
  // it becomes 0, which turns the extra height samples off.
  cfg.detailSampleDist = c.detailSampleDistance < 0.9f ? 0 : c.cellSize * c.detailSampleDistance;
  cfg.detailSampleMaxError = c.cellHeight * c.detailSampleMaxError;
  return cfg;
}

std::string checkConfig(const NavMeshConfig& c) {
  const float positives[] = {c.cellSize, c.cellHeight, c.agentHeight, c.edgeMaxLength};
  // Written as a negated comparison so that NaN is refused too. The cell sizes are divisors in
  // recastConfig, so this check has to run before it.
  for (float v : positives)
    if (!(v > 0)) return "cell sizes, agent height and edge length must be above 0";
  if (c.agentRadius < 0 || c.agentMaxClimb < 0)
    return "agent radius and climb must not be negative";
  if (c.tileSize < 16 || c.tileSize > 1024) return "tile size must be 16 to 1024 cells";
  return {};
}

TileGrid layTiles(const NavGeometry& g, const NavMeshConfig& c) {
  TileGrid grid{};
  rcCalcBounds(g.vertices.data(), static_cast<int>(g.vertexCount()), grid.bmin, grid.bmax);
  grid.bmax[1] += c.agentHeight;  // headroom above the highest surface
  int cellsX = 0, cellsZ = 0;
  rcCalcGridSize(grid.bmin, grid.bmax, c.cellSize, &cellsX, &cellsZ);
  // Rounds up so a partly filled last tile still counts: 300 cells at 128 per tile give 427 / 128
  // = 3 tiles. Geometry with no extent along an axis, such as an upright wall, still gets one.
  grid.tilesX = std::max(1, (cellsX + c.tileSize - 1) / c.tileSize);
  grid.tilesZ = std::max(1, (cellsZ + c.tileSize - 1) / c.tileSize);
  grid.tileWorld = c.tileSize * c.cellSize;
  return grid;
}

// Triangles whose horizontal bounds touch each tile (borders included).
std::vector<std::vector<int>> bucketTriangles(const NavGeometry& g, const TileGrid& grid,
                                              float border) {
  // Indexed z * tilesX + x, the same numbering buildNavMeshTiles undoes with % and /.
  std::vector<std::vector<int>> buckets(grid.count());
  const float* v = g.vertices.data();
  for (size_t t = 0; t < g.triangleCount(); ++t) {
    float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    for (int k = 0; k < 3; ++k) {
      const float* p = v + g.triangles[t * 3 + k] * 3;
      lo[0] = std::min(lo[0], p[0]), hi[0] = std::max(hi[0], p[0]);
      // Slot 1 holds z, as the grid is horizontal and height plays no part.
      lo[1] = std::min(lo[1], p[2]), hi[1] = std::max(hi[1], p[2]);
    }
    // A position past the edge, as the added border causes at the outer tiles, is clamped to the
    // nearest tile.
    auto cell = [&](float w, float origin, int count) {
      return std::clamp(static_cast<int>(std::floor((w - origin) / grid.tileWorld)), 0, count - 1);
    };
    // Widening by the border hands a triangle near a seam to both sides. With tiles of 38.4 and a
    // border of 1.5, one spanning 37.5 to 38.0 from the origin reaches from 36.0 to 39.5 and lands
    // in tiles 0 and 1.
    const int x0 = cell(lo[0] - border, grid.bmin[0], grid.tilesX);
    const int x1 = cell(hi[0] + border, grid.bmin[0], grid.tilesX);
    const int z0 = cell(lo[1] - border, grid.bmin[2], grid.tilesZ);
    const int z1 = cell(hi[1] + border, grid.bmin[2], grid.tilesZ);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) buckets[z * grid.tilesX + x].push_back(static_cast<int>(t));
  }
  return buckets;
}

// Voxelises the tile's triangles and filters what agents cannot stand on.
std::string rasterise(rcContext& ctx, const BuildInput& in, const std::vector<int>& triangles,
                      rcConfig& cfg, rcHeightfield& solid) {
  if (!rcCreateHeightfield(&ctx, solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return "out of memory for the height field";
  // Only the index list is cut down to this tile; the indices still refer to the whole vertex
  // array, which is passed unchanged.
  std::vector<int> indices;
  std::vector<unsigned char> areas;
  indices.reserve(triangles.size() * 3);
  areas.reserve(triangles.size());
  for (int t : triangles) {
    indices.insert(indices.end(), &in.geometry.triangles[t * 3], &in.geometry.triangles[t * 3] + 3);
    // Must stay in step with the indices: Recast pairs the n-th area with the n-th triangle.
    areas.push_back(in.areas[t]);
  }
  if (!rcRasterizeTriangles(&ctx, in.geometry.vertices.data(),
                            static_cast<int>(in.geometry.vertexCount()), indices.data(),
                            areas.data(), static_cast<int>(areas.size()), solid, cfg.walkableClimb))
    return "rasterising failed";
  // This filter can make spans walkable again (kerbs, steps), so it has to come before the two
  // that take walkability away at ledges and under low ceilings.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, solid);
  return {};
}

// Regions, contours and polygons of one tile.
bool buildRegions(rcContext& ctx, const rcConfig& cfg, NavPartition partition,
                  rcCompactHeightfield& chf) {
  switch (partition) {
    case NavPartition::Monotone:
      return rcBuildRegionsMonotone(&ctx, chf, cfg.borderSize, cfg.minRegionArea,
                                    cfg.mergeRegionArea);
    // This partition takes no merge size, so regionMergeSize has no effect with it.
    case NavPartition::Layers:
      return rcBuildLayerRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea);
    // Watershed regions grow from the distance field, which must therefore be built first.
    case NavPartition::Watershed:
      return rcBuildDistanceField(&ctx, chf) &&
             rcBuildRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
  }
  // Reached only by a value outside the enum; the caller reports it as failed regions.
  return false;
}

// Fills the caller's mesh and detail; the compact field and contours live only for this call.
std::string buildPolygons(rcContext& ctx, const rcConfig& cfg, NavPartition partition,
                          rcHeightfield& solid, rcPolyMesh& mesh, rcPolyMeshDetail& detail) {
  CompactHeightfield chf(rcAllocCompactHeightfield());
  ContourSet contours(rcAllocContourSet());
  if (!chf || !contours) return "out of memory";
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, *chf))
    return "compacting the height field failed";
  // Eroding before the regions are cut is what keeps the mesh an agent radius away from walls.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return "eroding failed";
  if (!buildRegions(ctx, cfg, partition, *chf)) return "regions failed";
  if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return "contours failed";
  // Nothing walkable is no error: the mesh stays without polygons and buildTile ends there.
  if (contours->nconts == 0) return {};
  if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, mesh)) return "polygons failed";
  // Reads surface heights back from the compact field, so that field must still exist here.
  if (!rcBuildPolyMeshDetail(&ctx, mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             detail))
    return "detail mesh failed";
  return {};
}

std::string packTile(const rcConfig& cfg, const NavMeshConfig& c, int tx, int tz, rcPolyMesh& mesh,
                     const rcPolyMeshDetail& detail, std::vector<unsigned char>& blob) {
  // Recast leaves the polygon flags for the caller to fill in.
  for (int i = 0; i < mesh.npolys; ++i)
    mesh.flags[i] = mesh.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  dtNavMeshCreateParams p{};
  p.verts = mesh.verts;
  p.vertCount = mesh.nverts;
  p.polys = mesh.polys;
  p.polyAreas = mesh.areas;
  p.polyFlags = mesh.flags;
  p.polyCount = mesh.npolys;
  p.nvp = mesh.nvp;
  p.detailMeshes = detail.meshes;
  p.detailVerts = detail.verts;
  p.detailVertsCount = detail.nverts;
  p.detailTris = detail.tris;
  p.detailTriCount = detail.ntris;
  // These three are in world units, unlike the fields of the same names in cfg, which count cells.
  p.walkableHeight = c.agentHeight;
  p.walkableRadius = c.agentRadius;
  p.walkableClimb = c.agentMaxClimb;
  p.tileX = tx;
  // Detour calls its second horizontal tile axis y; here it is z.
  p.tileY = tz;
  // The mesh bounds no longer contain the border, as Recast takes it off with the contours, so
  // they match the tile's square in the grid.
  rcVcopy(p.bmin, mesh.bmin);
  rcVcopy(p.bmax, mesh.bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return "too many vertices for one tile";
  // Detour allocated the data, so it is copied out and given back with dtFree.
  blob.assign(data, data + size);
  dtFree(data);
  return {};
}

// Returns an empty string with `blob` left empty when the tile holds nothing walkable, so success
// alone does not mean there is a tile.
std::string buildTile(const BuildInput& in, const NavMeshConfig& c,
                      const std::vector<int>& triangles, int tx, int tz,
                      std::vector<unsigned char>& blob) {
  if (triangles.empty()) return {};
  // One context per tile, with logging and timers off, so threads share none.
  rcContext ctx(false);
  rcConfig cfg = in.base;
  const float border = cfg.borderSize * cfg.cs;
  // Grows the tile by the border on each side. Tile 1 with the default sizes runs from 38.4 - 1.5
  // = 36.9 to 76.8 + 1.5 = 78.3, which is 41.4 units or the 138 cells of cfg.width.
  cfg.bmin[0] = in.grid.bmin[0] + tx * in.grid.tileWorld - border;
  // The height range is the whole grid's, so neighbouring tiles count their height cells from the
  // same base.
  cfg.bmin[1] = in.grid.bmin[1];
  cfg.bmin[2] = in.grid.bmin[2] + tz * in.grid.tileWorld - border;
  cfg.bmax[0] = in.grid.bmin[0] + (tx + 1) * in.grid.tileWorld + border;
  cfg.bmax[1] = in.grid.bmax[1];
  cfg.bmax[2] = in.grid.bmin[2] + (tz + 1) * in.grid.tileWorld + border;

  Heightfield solid(rcAllocHeightfield());
  PolyMesh mesh(rcAllocPolyMesh());
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!solid || !mesh || !detail) return "out of memory";
  if (std::string e = rasterise(ctx, in, triangles, cfg, *solid); !e.empty()) return e;
  if (std::string e = buildPolygons(ctx, cfg, c.partition, *solid, *mesh, *detail); !e.empty())
    return e;
  if (mesh->npolys == 0) return {};
  return packTile(cfg, c, tx, tz, *mesh, *detail, blob);
}

// Counts the calling thread too, so 1 means no extra thread; there are never more threads than
// tiles.
int threadCount(const NavMeshConfig& c, int tiles) {
  const int wanted = c.buildThreads > 0 ? c.buildThreads : hardwareThreads();
  if (!canStartThreads()) return 1;
  return std::clamp(wanted, 1, std::max(1, tiles));
}

// Bits needed to number n things from 0, rounded up to a power of two: 5 becomes 8 and gives 3,
// while 1 gives 0.
int bitsFor(unsigned int n) {
  return static_cast<int>(dtIlog2(dtNextPow2(std::max(1u, n))));
}

// Shares the reference bits between tile and polygon numbers. 200 tiles need 8 bits, which leaves
// 14, or 16384 polygons per tile; 300 tiles need 9 and leave room for 8192.
std::string setLayout(const TileGrid& grid, NavMeshTiles& out) {
  int maxPolys = 1;
  // A Detour blob starts with its header, so the count can be read without loading the tile.
  for (const auto& blob : out.tiles)
    maxPolys = std::max(maxPolys, reinterpret_cast<const dtMeshHeader*>(blob.data())->polyCount);
  const int tileBits = bitsFor(static_cast<unsigned>(grid.count()));
  const int polyBits = bitsFor(static_cast<unsigned>(maxPolys));
  if (tileBits + polyBits > kPolyRefBits)
    return fmt::format("{} tiles of up to {} polygons do not fit polygon ids; raise tileSize",
                       grid.count(), maxPolys);
  // Must be the corner buildTile measured from, or Detour would look for a position in the wrong
  // tile.
  dtVcopy(out.params.orig, grid.bmin);
  out.params.tileWidth = grid.tileWorld;
  out.params.tileHeight = grid.tileWorld;
  out.params.maxTiles = 1 << tileBits;
  out.params.maxPolys = 1 << polyBits;
  return {};
}

}  // namespace

std::string buildNavMeshTiles(const NavGeometry& geometry, const NavMeshConfig& config,
                              NavMeshTiles& out) {
  out = {};
  if (std::string e = geometry.validate(); !e.empty()) return e;
  if (std::string e = checkConfig(config); !e.empty()) return e;
  if (geometry.triangleCount() == 0) return "no triangles";

  const rcConfig base = recastConfig(config);
  const TileGrid grid = layTiles(geometry, config);
  // 0 means not walkable; the marking below only raises triangles that face up and are no steeper
  // than the limit, so winding matters.
  std::vector<unsigned char> areas(geometry.triangleCount(), 0);
  rcContext ctx(false);
  rcMarkWalkableTriangles(&ctx, config.agentMaxSlope, geometry.vertices.data(),
                          static_cast<int>(geometry.vertexCount()), geometry.triangles.data(),
                          static_cast<int>(geometry.triangleCount()), areas.data());
  const auto buckets = bucketTriangles(geometry, grid, base.borderSize * base.cs);

  const BuildInput input{geometry, areas, base, grid};
  std::vector<std::vector<unsigned char>> blobs(grid.count());
  std::vector<std::string> errors(grid.count());
  // Hands out tile numbers so that each is taken by exactly one thread, whatever time the tiles
  // take.
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i; (i = next.fetch_add(1)) < grid.count();)
      errors[i] = buildTile(input, config, buckets[i], i % grid.tilesX, i / grid.tilesX, blobs[i]);
  };
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread does its share in the work() call below.
  for (int t = 1; t < threadCount(config, grid.count()); ++t) workers.emplace_back(work);
  work();
  // The threads use this function's locals by reference and the results are read next, so all must
  // have ended.
  for (auto& w : workers) w.join();

  // Gathering in grid order keeps the tile order, and which error is reported, independent of the
  // threads' timing.
  for (int i = 0; i < grid.count(); ++i) {
    if (!errors[i].empty())
      return fmt::format("tile ({}, {}): {}", i % grid.tilesX, i / grid.tilesX, errors[i]);
    if (!blobs[i].empty()) out.tiles.push_back(std::move(blobs[i]));
  }
  if (std::string e = setLayout(grid, out); !e.empty()) {
    out = {};
    return e;
  }
  return {};
}

}  // namespace engine
