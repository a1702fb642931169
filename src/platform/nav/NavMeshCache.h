#pragma once
// Built navigation meshes kept in the data folder, one file per distinct input
// (geometry + configuration), so a scene whose static geometry has not changed
// loads its mesh instead of building it. Files are checked before use; a file
// that is damaged or from another version is ignored and rebuilt.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshConfig.h"
#include "platform/nav/NavMeshTiles.h"

namespace engine {

class NavMeshCache {
 public:
  // `folder` empty: nothing is cached.
  explicit NavMeshCache(std::filesystem::path folder, int keepFiles = 4)
      : folder_(std::move(folder)), keepFiles_(keepFiles) {}

  // Identifies an input: equal geometry and configuration give equal keys.
  static uint64_t key(const NavGeometry& geometry, const NavMeshConfig& config);

  bool enabled() const { return !folder_.empty(); }
  std::filesystem::path fileFor(uint64_t key) const;
  // True with `out` filled when a sound file for `key` exists; `why` says why not.
  bool load(uint64_t key, NavMeshTiles& out, std::string* why = nullptr) const;
  // Writes the file for `key`, dropping the oldest files beyond the kept number.
  // Returns an empty string on success.
  std::string save(uint64_t key, const NavMeshTiles& tiles) const;

 private:
  void prune() const;

  std::filesystem::path folder_;
  int keepFiles_;
};

}  // namespace engine
