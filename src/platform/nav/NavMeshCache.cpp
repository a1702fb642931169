/*
 * Stores built meshes as files named by a hash of their input and reads them back with every
 * count, index and coordinate checked before Detour sees them. The key names the file and is also
 * stored inside it, so load can tell whether the contents belong to the input asked for. Loading
 * runs from the file header through checkParams to checkTile for each tile, and each stage relies
 * on the limits the previous one proved. save writes the fields in the order load reads them, then
 * prunes old files, so the two must change together.
 */
#include "platform/nav/NavMeshCache.h"

#include <DetourCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Bytes.h"
#include "platform/core/ChecksummedFile.h"
#include "platform/core/Fnv.h"

namespace engine {
namespace {

constexpr ChecksummedFile kFile{"SKYNAVM1", "cache"};
// Goes into both the key and the file, so raising it changes every file name and makes load refuse
// files written under the old number.
constexpr uint32_t kFormatVersion = 1;
constexpr const char* kExtension = ".navmesh";

// The size Detour expects for a tile with this header, or -1 when the counts are nonsense.
long long expectedTileSize(const dtMeshHeader& h) {
  // The cap of 2^20 per count keeps each section's byte size well inside the int that dtAlign4
  // takes. A dtPoly section, at 32 bytes each, tops out at 32 MiB.
  const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
  for (int c : counts)
    if (c < 0 || c > (1 << 20)) return -1;
  // The terms follow the order of the sections in the tile, which is also the order
  // checkTileContents reads them in.
  return dtAlign4(sizeof(dtMeshHeader)) + dtAlign4(sizeof(float) * 3 * h.vertCount) +
         dtAlign4(sizeof(dtPoly) * h.polyCount) + dtAlign4(sizeof(dtLink) * h.maxLinkCount) +
         dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount) +
         dtAlign4(sizeof(float) * 3 * h.detailVertCount) + dtAlign4(4 * h.detailTriCount) +
         dtAlign4(sizeof(dtBVNode) * h.bvNodeCount) +
         dtAlign4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
}

// Reads the array of `count` T at `offset` in the tile (Detour's layout is aligned to 4).
template <class T>
std::vector<T> section(const std::vector<unsigned char>& blob, size_t& offset, int count) {
  // Copies instead of casting into the blob, so T's alignment doesn't matter. There is no bounds
  // check here: the caller must already have matched the blob's size to the header, and must call
  // this in layout order because each call moves `offset` past its section.
  std::vector<T> out(count);
  if (count) std::memcpy(out.data(), blob.data() + offset, sizeof(T) * count);
  offset += dtAlign4(sizeof(T) * count);
  return out;
}

// Far beyond any world we build, near enough that Detour's squared distances stay finite.
constexpr float kFarthestCoordinate = 1e6f;

// NaN and infinity fail as well as large values, so one test covers every coordinate read from a
// file.
bool near(float v) {
  return std::isfinite(v) && std::fabs(v) <= kFarthestCoordinate;
}

// Detour's closest point on a polygon from outside it is the nearest of its detail mesh's
// boundary edges, taken without checking that there is one.
bool hasBoundaryEdge(const std::vector<unsigned char>& detailTris, const dtPolyDetail& d) {
  // The fourth byte of each detail triangle packs two flag bits per edge. A byte of 0x04 gives 0
  // for edge 0 and 1 for edge 1, so edge 1 is a boundary. A mesh with no triangles returns false
  // and its polygon is rejected. The triangle range must have been checked first.
  for (int t = 0; t < d.triCount; ++t)
    for (int k = 0; k < 3; ++k)
      if (dtGetDetailTriEdgeFlags(detailTris[4 * (d.triBase + t) + 3], k) & DT_DETAIL_EDGE_BOUNDARY)
        return true;
  return false;
}

// Every index inside the tile is checked against the counts it indexes: Detour trusts them.
std::string checkTileContents(const std::vector<unsigned char>& blob, const dtMeshHeader& h) {
  size_t at = dtAlign4(sizeof(dtMeshHeader));
  const auto verts = section<float>(blob, at, 3 * h.vertCount);
  const auto polys = section<dtPoly>(blob, at, h.polyCount);
  at += dtAlign4(sizeof(dtLink) * h.maxLinkCount);  // links are made by Detour when loading
  const auto details = section<dtPolyDetail>(blob, at, h.detailMeshCount);
  const auto detailVerts = section<float>(blob, at, 3 * h.detailVertCount);
  const auto detailTris = section<unsigned char>(blob, at, 4 * h.detailTriCount);
  const auto nodes = section<dtBVNode>(blob, at, h.bvNodeCount);
  const auto links = section<dtOffMeshConnection>(blob, at, h.offMeshConCount);
  for (int k = 0; k < 3; ++k)
    if (!near(h.bmin[k]) || !near(h.bmax[k])) return "tile bounds are out of range";
  // Written as !(x > 0), together with the finite test, so zero, negative and NaN scales are all
  // refused.
  if (!std::isfinite(h.bvQuantFactor) || !(h.bvQuantFactor > 0))
    return "tile tree scale is out of range";
  for (float v : verts)
    if (!near(v)) return "a vertex is out of range";
  for (float v : detailVerts)
    if (!near(v)) return "a detail vertex is out of range";
  // Ground polygons come first and off-mesh ones fill the rest. With 10 polygons and offMeshBase
  // 8, there must be exactly 2 off-mesh connections.
  if (h.offMeshBase < 0 || h.offMeshBase > h.polyCount ||
      h.polyCount - h.offMeshBase != h.offMeshConCount)
    return "off-mesh polygons do not match their count";
  // The loop below reads details[i] for every ground polygon, so this has to hold before it
  // starts.
  if (h.detailMeshCount < h.offMeshBase) return "fewer detail meshes than polygons";
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& p = polys[i];
    const bool offMesh = i >= h.offMeshBase;
    // The upper limit must be tested before the loop over k, because verts and neis are fixed
    // arrays of DT_VERTS_PER_POLYGON entries.
    if (p.vertCount > DT_VERTS_PER_POLYGON || (offMesh ? p.vertCount != 2 : p.vertCount < 3))
      return fmt::format("polygon {} has {} vertices", i, p.vertCount);
    if (p.getType() != (offMesh ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND))
      return fmt::format("polygon {} has the wrong type", i);
    for (int k = 0; k < p.vertCount; ++k) {
      if (p.verts[k] >= h.vertCount)
        return fmt::format("polygon {} names vertex {}", i, p.verts[k]);
      // An inner neighbour is stored as polygon index plus one, with 0 for none, so n equal to
      // polyCount is valid and names the last polygon. With DT_EXT_LINK set, the low byte is a
      // tile side instead: 0 to 7 or 0xff pass.
      const unsigned short n = p.neis[k];
      if (!(n & DT_EXT_LINK) && n > h.polyCount)
        return fmt::format("polygon {} names neighbour {}", i, n);
      if ((n & DT_EXT_LINK) && (n & 0xff) > 7 && (n & 0xff) != 0xff)
        return fmt::format("polygon {} has a bad outer edge", i);
    }
    if (offMesh) continue;
    const dtPolyDetail& d = details[i];
    // Widened before adding: a 32-bit base of 4294967295 plus a count of 1 would wrap to 0 and
    // pass. The two loops over triangles that follow depend on this range.
    if (static_cast<long long>(d.vertBase) + d.vertCount > h.detailVertCount ||
        static_cast<long long>(d.triBase) + d.triCount > h.detailTriCount)
      return fmt::format("detail mesh {} lies outside the tile", i);
    // Indices below p.vertCount name the polygon's own corners, later ones the extra detail
    // vertices. With 4 corners and 3 extras, 0 to 6 are valid and 7 is refused.
    for (int t = 0; t < d.triCount; ++t)
      for (int k = 0; k < 3; ++k)
        if (detailTris[4 * (d.triBase + t) + k] >= p.vertCount + d.vertCount)
          return fmt::format("detail mesh {} names a missing vertex", i);
    if (!hasBoundaryEdge(detailTris, d)) return fmt::format("detail mesh {} has no edge", i);
  }
  for (int i = 0; i < h.bvNodeCount; ++i) {
    // A negative value is an escape offset that skips a subtree: node 2 holding -5 continues at
    // node 7. Landing exactly on bvNodeCount is allowed, since that ends the walk.
    const int n = nodes[i].i;
    // A leaf names a ground polygon: Detour's queries take its detail mesh without checking.
    if (n >= 0 ? n >= h.offMeshBase : static_cast<long long>(i) - n > h.bvNodeCount)
      return fmt::format("tree node {} points outside the tile", i);
  }
  // Each link must name one of the off-mesh polygons, which occupy offMeshBase up to polyCount -
  // 1.
  for (int i = 0; i < h.offMeshConCount; ++i) {
    if (links[i].poly >= h.polyCount || links[i].poly < h.offMeshBase)
      return fmt::format("off-mesh link {} names polygon {}", i, links[i].poly);
    for (float v : links[i].pos)
      if (!near(v)) return fmt::format("off-mesh link {} is out of range", i);
    if (!near(links[i].rad)) return fmt::format("off-mesh link {} is out of range", i);
  }
  return {};
}

// Bits of a tile or polygon index for up to `n` of them.
int indexBits(long long n) {
  // Finds the smallest power of two that is at least n: 1 needs 0 bits, 5 needs 3 and 1024 needs
  // 10.
  int bits = 0;
  while ((1ll << bits) < n) ++bits;
  return bits;
}

// The mesh layout: Detour allocates by it and packs polygon references (32 bits, at least
// 10 of them for the salt) from it, so it must be sane before Detour sees it.
std::string checkParams(const dtNavMeshParams& p, uint32_t tileCount) {
  for (float v : {p.orig[0], p.orig[1], p.orig[2], p.tileWidth, p.tileHeight})
    if (!std::isfinite(v)) return "layout is not finite";
  if (!(p.tileWidth > 0) || !(p.tileHeight > 0)) return "layout has empty tiles";
  // The 22 is 32 bits less the 10 for the salt. 128 tiles (7 bits) with 32768 polygons (15 bits)
  // just fit; 129 tiles would need 8 bits and fail.
  if (p.maxTiles < 1 || p.maxPolys < 1 || static_cast<long long>(tileCount) > p.maxTiles ||
      indexBits(p.maxTiles) + indexBits(p.maxPolys) > 22)
    return "layout has impossible tile or polygon counts";
  return {};
}

// The order matters: the blob must hold a header before one is copied out, and its size must equal
// what the header implies before checkTileContents reads any section.
std::string checkTile(const std::vector<unsigned char>& blob, const dtNavMeshParams& params) {
  if (blob.size() < sizeof(dtMeshHeader)) return "tile too short";
  dtMeshHeader h;
  std::memcpy(&h, blob.data(), sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "not a Detour tile";
  if (expectedTileSize(h) != static_cast<long long>(blob.size())) return "tile size mismatch";
  if (h.polyCount > params.maxPolys) return "tile has too many polygons";
  return checkTileContents(blob, h);
}

}  // namespace

// buildThreads is left out because it doesn't affect the result, and queryExtents because it is
// used only when querying. Any other setting that changes the built tiles must be added here, or a
// stale mesh would be loaded for it.
uint64_t NavMeshCache::key(const NavGeometry& geometry, const NavMeshConfig& config) {
  Fnv1a f;
  f.value(kFormatVersion);
  f.value(DT_NAVMESH_VERSION);
  const float settings[] = {
      config.cellSize,      config.cellHeight,           config.agentHeight,
      config.agentRadius,   config.agentMaxClimb,        config.agentMaxSlope,
      config.regionMinSize, config.regionMergeSize,      config.edgeMaxLength,
      config.edgeMaxError,  config.detailSampleDistance, config.detailSampleMaxError};
  f.value(settings);
  f.value(config.tileSize);
  f.value(config.partition);
  // Hashes raw bytes, so the same triangles in another order give another key.
  f.bytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
  f.bytes(geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
  return f.h;
}

// The key is padded to 16 hex digits: 0x2a becomes 000000000000002a.navmesh.
std::filesystem::path NavMeshCache::fileFor(uint64_t key) const {
  return folder_ / fmt::format("{:016x}{}", key, kExtension);
}

// Fills a local copy and moves it to `out` only after the last check, so `out` is untouched on
// failure.
bool NavMeshCache::load(uint64_t key, NavMeshTiles& out, std::string* why) const {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (!enabled()) return fail("no data folder");
  std::string contents;
  if (!kFile.read(fileFor(key), contents, why)) return false;
  ByteReader r(contents);
  uint32_t version = 0, count = 0;
  uint64_t fileKey = 0;
  NavMeshTiles tiles;
  if (!r.value(version) || version != kFormatVersion) return fail("other format version");
  if (!r.value(fileKey) || fileKey != key) return fail("other input");
  if (!r.value(tiles.params) || !r.value(count)) return fail("truncated header");
  // Also bounds the number of tiles by maxTiles before the loop below runs.
  if (std::string e = checkParams(tiles.params, count); !e.empty()) return fail(e);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t size = 0;
    std::vector<unsigned char> blob;
    if (!r.value(size) || !r.bytes(blob, size)) return fail("truncated tile");
    if (std::string e = checkTile(blob, tiles.params); !e.empty()) return fail(e);
    tiles.tiles.push_back(std::move(blob));
  }
  if (!r.rest().empty()) return fail("trailing bytes");
  out = std::move(tiles);
  return true;
}

std::string NavMeshCache::save(uint64_t key, const NavMeshTiles& tiles) const {
  if (!enabled()) return "no data folder";
  ByteWriter w;
  w.value(kFormatVersion);
  w.value(key);
  w.value(tiles.params);
  w.value(static_cast<uint32_t>(tiles.tiles.size()));
  for (const auto& blob : tiles.tiles) {
    w.value(static_cast<uint32_t>(blob.size()));
    w.bytes(blob.data(), blob.size());
  }
  // Pruning follows only a successful write, so a failed save doesn't cost an older file.
  if (std::string e = kFile.write(fileFor(key), w.data()); !e.empty()) return e;
  prune();
  return {};
}

// Sorts newest first by write time and removes everything past the first keepFiles_: with 6 files
// and a limit of 4, those at 4 and 5 go. A folder that can't be opened lists nothing, and failed
// removals are ignored.
void NavMeshCache::prune() const {
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == kExtension)
      files.emplace_back(entry.last_write_time(ec), entry.path());
  if (static_cast<int>(files.size()) <= keepFiles_) return;
  std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (size_t i = keepFiles_; i < files.size(); ++i) std::filesystem::remove(files[i].second, ec);
}

}  // namespace engine
