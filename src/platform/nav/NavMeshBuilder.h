#pragma once
// Builds navigation-mesh tiles from triangles with Recast, one tile per
// `tileSize` cells square, tiles in parallel. The result depends only on the
// input and the configuration, never on the number of threads.

#include <string>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshConfig.h"
#include "platform/nav/NavMeshTiles.h"

namespace engine {

// Returns an empty string on success (tiles may be empty when nothing is
// walkable), else why nothing could be built.
std::string buildNavMeshTiles(const NavGeometry& geometry, const NavMeshConfig& config,
                              NavMeshTiles& out);

}  // namespace engine
