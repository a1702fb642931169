#pragma once
// A built navigation mesh as Detour tile blobs plus the layout they share: what
// the builder makes, the cache stores and NavMesh loads.

#include <DetourNavMesh.h>

#include <vector>

namespace engine {

struct NavMeshTiles {
  dtNavMeshParams params{};
  std::vector<std::vector<unsigned char>> tiles;  // one Detour tile blob each
};

}  // namespace engine
