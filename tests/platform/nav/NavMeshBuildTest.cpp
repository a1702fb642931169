/*
 * Builds navigation tiles from simple boxes, then checks paths over them, refusal of bad geometry
 * and the files that cache them. buildNavMeshTiles() and the cache's save() return an empty string
 * for success and otherwise a reason, while load() returns false and can fill in one. The cache
 * fixture builds one set of tiles per test in a temporary folder. The last test edits Detour's
 * binary tile layout directly, to show that a matching checksum alone is not enough for a file to
 * be accepted.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <tuple>

#include <DetourCommon.h>

#include "GroundWithWall.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

NavMeshConfig smallTiles() {
  NavMeshConfig c;
  c.tileSize = 32;  // several tiles, so tile seams are crossed
  return c;
}

TEST(NavMeshBuild, PathGoesAroundTheWall) {
  NavMeshTiles tiles;
  ASSERT_EQ(buildNavMeshTiles(groundWithWall(), smallTiles(), tiles), "");
  // Has to come before load(), which is given the tiles by move.
  EXPECT_GT(tiles.tiles.size(), 4u);
  NavMesh mesh;
  ASSERT_EQ(mesh.load(std::move(tiles)), "");

  Vec3 onTop;
  // The search reaches 0.5 units from y = 3, so the ground 3 units below cannot answer in place of
  // the wall's top.
  EXPECT_FALSE(mesh.nearestPoint({0, 3, 0}, {0.5f, 0.5f, 0.5f}, onTop))
      << "the wall's top is too narrow to stand on";
  std::vector<Vec3> corners;
  ASSERT_TRUE(mesh.findPath({0, 0, -8}, {0, 0, 8}, {2, 4, 2}, corners));
  EXPECT_NEAR(glm::distance(corners.back(), Vec3(0, 0, 8)), 0, 0.3f);
  float widest = 0;
  for (const Vec3& c : corners) widest = std::max(widest, std::abs(c.x));
  // The wall ends at x = 10 and x = -10. The absolute value accepts a path round either end.
  EXPECT_GT(widest, 10.0f) << "the path must round an end of the wall";
}

TEST(NavMeshBuild, SameTilesWhateverTheThreadCount) {
  NavMeshConfig one = smallTiles(), many = smallTiles();
  one.buildThreads = 1;
  many.buildThreads = 4;
  NavMeshTiles a, b;
  ASSERT_EQ(buildNavMeshTiles(groundWithWall(), one, a), "");
  ASSERT_EQ(buildNavMeshTiles(groundWithWall(), many, b), "");
  // Compares contents and order, so tiles finished by different threads must still be stored in a
  // fixed order.
  EXPECT_EQ(a.tiles, b.tiles);
}

TEST(NavMeshBuild, BadInputIsRefusedWithAReason) {
  struct Case {
    const char* name;
    NavGeometry geometry;
    const char* reason;
  };
  NavGeometry badIndex = groundWithWall();
  // An index far beyond the vertices of two boxes; the reason must name it.
  badIndex.triangles[5] = 99;
  NavGeometry ragged = groundWithWall();
  ragged.triangles.pop_back();
  NavGeometry notFinite = groundWithWall();
  // vertices is a flat list of floats, so this spoils a single coordinate.
  notFinite.vertices[4] = NAN;
  const Case cases[] = {{"index out of range", badIndex, "names vertex 99"},
                        {"ragged triangle list", ragged, "not a multiple of 3"},
                        {"NaN coordinate", notFinite, "not finite"},
                        {"nothing at all", NavGeometry{}, "no triangles"}};
  for (const Case& c : cases) {
    NavMeshTiles tiles;
    const std::string error = buildNavMeshTiles(c.geometry, NavMeshConfig{}, tiles);
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    // A refusal must not leave half a result behind for a caller that overlooks the error.
    EXPECT_TRUE(tiles.tiles.empty()) << c.name;
  }
}

TEST(NavMeshBuild, WallsAloneGiveNoTiles) {
  NavGeometry wall;
  wall.addBox({0, 0, 0}, {0.2f, 5, 10});
  NavMeshTiles tiles;
  // Geometry with nowhere to stand is a valid input with an empty result, unlike geometry without
  // triangles, which is refused above.
  EXPECT_EQ(buildNavMeshTiles(wall, NavMeshConfig{}, tiles), "");
  EXPECT_TRUE(tiles.tiles.empty());
}

class NavMeshCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(buildNavMeshTiles(groundWithWall(), smallTiles(), tiles), ""); }
  testing_support::TempDir dir;
  // Declared after dir, whose path it uses. The 2 is the number of files the cache keeps.
  NavMeshCache cache{dir.path() / "navmesh", 2};
  NavMeshTiles tiles;
  uint64_t key = NavMeshCache::key(groundWithWall(), smallTiles());
};

TEST_F(NavMeshCacheTest, KeyFollowsGeometryAndSettings) {
  NavGeometry moved = groundWithWall();
  moved.vertices[0] += 0.01f;
  NavMeshConfig finer = smallTiles();
  finer.cellSize = 0.2f;
  EXPECT_EQ(key, NavMeshCache::key(groundWithWall(), smallTiles()));
  EXPECT_NE(key, NavMeshCache::key(moved, smallTiles()));
  EXPECT_NE(key, NavMeshCache::key(groundWithWall(), finer));
}

TEST_F(NavMeshCacheTest, SavedTilesComeBackUnchanged) {
  ASSERT_EQ(cache.save(key, tiles), "");
  NavMeshTiles loaded;
  ASSERT_TRUE(cache.load(key, loaded));
  EXPECT_EQ(loaded.tiles, tiles.tiles);
  // Compares the raw bytes, so each field of the layout parameters has to survive the round trip
  // unchanged.
  EXPECT_EQ(std::memcmp(&loaded.params, &tiles.params, sizeof tiles.params), 0);
  EXPECT_FALSE(cache.load(key + 1, loaded)) << "no file for another input";
}

TEST_F(NavMeshCacheTest, DamagedFilesAreIgnored) {
  ASSERT_EQ(cache.save(key, tiles), "");
  const auto file = cache.fileFor(key);
  const auto size = std::filesystem::file_size(file);
  for (const auto where : {size / 2, size - 1}) {
    // Saves again so that each round starts from a sound file with just one damaged byte.
    ASSERT_EQ(cache.save(key, tiles), "");
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(static_cast<std::streamoff>(where));
    const char byte = static_cast<char>(f.get());
    // The read moved the position on by one, so it is set back to the same byte. A file stream
    // also needs a seek between reading and writing.
    f.seekp(static_cast<std::streamoff>(where));
    // Inverting all eight bits gives a different value whatever the byte was.
    f.put(static_cast<char>(~byte));
    // Closing writes the change to disk before load() opens the file.
    f.close();
    NavMeshTiles loaded;
    std::string why;
    EXPECT_FALSE(cache.load(key, loaded, &why)) << "byte " << where;
    EXPECT_EQ(why, "checksum mismatch");
  }
  std::filesystem::resize_file(file, size / 3);
  NavMeshTiles loaded;
  EXPECT_FALSE(cache.load(key, loaded));
}

TEST_F(NavMeshCacheTest, KeepsOnlyTheNewestFiles) {
  const auto now = std::filesystem::file_time_type::clock::now();
  for (uint64_t k = 1; k <= 3; ++k) {
    ASSERT_EQ(cache.save(k, tiles), "");
    // Sets ages of 3, 2 and 1 hours for files 1, 2 and 3. Files saved in quick succession could
    // otherwise share a time stamp and leave the oldest undecided.
    std::filesystem::last_write_time(cache.fileFor(k), now - std::chrono::hours(4 - k));
  }
  NavMeshTiles loaded;
  EXPECT_FALSE(cache.load(1, loaded)) << "the oldest of three went (two are kept)";
  EXPECT_TRUE(cache.load(3, loaded));
}

}  // namespace

// A cache file is outside input: one with a sound checksum but indices past the counts they
// index is refused before Detour sees it (Detour would read out of bounds).
TEST_F(NavMeshCacheTest, CraftedTilesWithASoundChecksumAreRefused) {
  ASSERT_FALSE(tiles.tiles.empty());
  dtMeshHeader h;
  // Copied out rather than read through a cast pointer, as the byte buffer need not be aligned for
  // the header.
  std::memcpy(&h, tiles.tiles[0].data(), sizeof h);
  // The edits below write to the first polygon and the first tree node, so both must exist.
  ASSERT_GT(h.polyCount, 0);
  ASSERT_GT(h.bvNodeCount, 0);
  // Detour stores the parts of a tile one after another, each padded to 4 bytes: header, vertices,
  // polygons, links, detail meshes, detail vertices, detail triangles, then the tree. The three
  // offsets are sums in that order and change if Detour's layout does.
  const size_t polys = dtAlign4(sizeof(dtMeshHeader)) + dtAlign4(sizeof(float) * 3 * h.vertCount);
  const size_t details =
      polys + dtAlign4(sizeof(dtPoly) * h.polyCount) + dtAlign4(sizeof(dtLink) * h.maxLinkCount);
  const size_t nodes = details + dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount) +
                       dtAlign4(sizeof(float) * 3 * h.detailVertCount) +
                       dtAlign4(4 * h.detailTriCount);
  struct Craft {
    const char* what;
    std::function<void(unsigned char*)> apply;
    const char* expected;
  };
  // Each entry spoils one value in the first tile and names the reason expected. The neighbour
  // 0x7FFF is the largest value without Detour's 0x8000 bit for links to other tiles, so it is
  // read as a polygon of this tile.
  const Craft crafts[] = {
      {"vertex index",
       [&](unsigned char* b) { reinterpret_cast<dtPoly*>(b + polys)->verts[0] = 0xFFFF; },
       "polygon 0 names vertex 65535"},
      {"neighbour index",
       [&](unsigned char* b) { reinterpret_cast<dtPoly*>(b + polys)->neis[0] = 0x7FFF; },
       "polygon 0 names neighbour"},
      {"vertex count",
       [&](unsigned char* b) { reinterpret_cast<dtPoly*>(b + polys)->vertCount = 200; },
       "polygon 0 has 200 vertices"},
      {"detail triangles",
       [&](unsigned char* b) {
         reinterpret_cast<dtPolyDetail*>(b + details)->triBase = 0x7FFFFFFF;
       },
       "detail mesh 0 lies outside the tile"},
      {"tree node", [&](unsigned char* b) { reinterpret_cast<dtBVNode*>(b + nodes)->i = 1 << 30; },
       "tree node 0 points outside the tile"},
      {"vertex value",
       [&](unsigned char* b) {
         reinterpret_cast<float*>(b + dtAlign4(sizeof(dtMeshHeader)))[1] = INFINITY;
       },
       "a vertex is out of range"},
      {"vertex far away",
       [&](unsigned char* b) {
         // Finite, unlike the infinity above, so a test for finiteness alone would let it through.
         reinterpret_cast<float*>(b + dtAlign4(sizeof(dtMeshHeader)))[0] = 1e30f;
       },
       "a vertex is out of range"},
      {"detail edges",
       [&](unsigned char* b) {
         // The detail triangles come directly before the tree, so stepping back by their padded
         // size finds their start.
         unsigned char* tris = b + nodes - dtAlign4(4 * h.detailTriCount);
         // A detail triangle takes 4 bytes: three vertex numbers and the flags that mark outer
         // edges. Clearing the fourth byte in each leaves no edge marked.
         for (int t = 0; t < h.detailTriCount; ++t) tris[4 * t + 3] = 0;
       },
       "detail mesh 0 has no edge"},
  };
  for (const Craft& c : crafts) {
    NavMeshTiles crafted = tiles;
    c.apply(crafted.tiles[0].data());
    // Saving computes the checksum over the edited bytes, so the refusal has to come from the
    // check of the contents.
    ASSERT_EQ(cache.save(key, crafted), "");
    NavMeshTiles loaded;
    std::string why;
    EXPECT_FALSE(cache.load(key, loaded, &why)) << c.what;
    EXPECT_NE(why.find(c.expected), std::string::npos) << c.what << ": " << why;
  }
  // These cases alter the mesh parameters and leave the tiles alone. In each, one value is bad and
  // the other is usable, so the refusal can be traced to a single cause.
  for (auto [what, maxTiles, tileWidth] :
       {std::tuple{"tile count Detour would allocate", 1 << 30, 8.0f},
        std::tuple{"no tiles", 0, 8.0f}, std::tuple{"empty tiles", 64, 0.0f}}) {
    NavMeshTiles crafted = tiles;
    crafted.params.maxTiles = maxTiles;
    crafted.params.tileWidth = tileWidth;
    ASSERT_EQ(cache.save(key, crafted), "");
    NavMeshTiles loaded;
    std::string why;
    EXPECT_FALSE(cache.load(key, loaded, &why)) << what;
    EXPECT_NE(why.find("layout"), std::string::npos) << what << ": " << why;
  }
  ASSERT_EQ(cache.save(key, tiles), "");
  NavMeshTiles loaded;
  // Without this, a load() that refused everything would pass the cases above.
  EXPECT_TRUE(cache.load(key, loaded)) << "the real tiles still pass";
}
