// Meshes shipped with the content: loaded before building, never written; a damaged
// one is built again into the data folder's cache instead.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/Navigation.h"
#include "support/TestEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A slab of 24 by 24 units with a wall 12 long and 3 high across its middle. Each call gives equal
// geometry, so repeated builds share one cache key.
NavGeometry courtyard() {
  NavGeometry g;
  g.addBox({-12, -1, -12}, {12, 0, 12});
  g.addBox({-6, 0, -0.5f}, {6, 3, 0.5f});
  return g;
}

TEST(ShippedNavMesh, IsLoadedFirstAndNeverWritten) {
  testing_support::TempDir data, content;
  const fs::path shippedDir = content.path() / "navmesh";
  // The data folder comes first and is the one written to; the content folders are searched in
  // turn, and the missing one must not end the search.
  Navigation nav(data.path() / "navmesh", {content.path() / "missing", shippedDir});
  NavMeshTiles tiles;
  ASSERT_EQ(buildNavMeshTiles(courtyard(), nav.config(), tiles), "");
  const NavMeshCache shipped(shippedDir);
  const uint64_t key = NavMeshCache::key(courtyard(), nav.config());
  // Puts the mesh where an installation would have it, before nav is asked for it.
  ASSERT_EQ(shipped.save(key, tiles), "");

  ASSERT_TRUE(nav.build(courtyard()));
  EXPECT_TRUE(nav.lastBuildFromCache());
  // Saving a second copy of a mesh that was found would create this folder.
  EXPECT_FALSE(fs::exists(data.path() / "navmesh")) << "a fresh install writes nothing";

  const auto size = fs::file_size(shipped.fileFor(key));
  fs::resize_file(shipped.fileFor(key), size / 2);
  ASSERT_TRUE(nav.build(courtyard()));
  EXPECT_FALSE(nav.lastBuildFromCache()) << "a damaged shipped mesh is not used";
  EXPECT_TRUE(fs::exists(NavMeshCache(data.path() / "navmesh").fileFor(key)));
  EXPECT_EQ(fs::file_size(shipped.fileFor(key)), size / 2) << "shipped files stay as shipped";
  ASSERT_TRUE(nav.build(courtyard()));
  // The shipped file is still cut in half, so this hit can only come from the copy written by the
  // build before.
  EXPECT_TRUE(nav.lastBuildFromCache()) << "then the data folder's copy serves";
}

}  // namespace
