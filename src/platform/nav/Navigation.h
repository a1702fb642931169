#pragma once
// The navigation subsystem: builds the navigation mesh when a scene has loaded
// (from the active static colliders; cached in the data folder) and steps the
// crowd of NavMeshAgents once a frame after the update pass, on scaled time, so
// agents stand still while the time scale is 0.

#include <DetourCrowd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Subsystem.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshConfig.h"

namespace engine {

class NavMeshAgent;
class UpdateSchedule;
class World;

class Navigation : public Subsystem {
 public:
  // `cacheFolder` empty: meshes are always built, never stored. `shippedFolders` hold
  // meshes made ahead and shipped with the content (scripts/make_navmesh_cache.py):
  // read first, never written.
  explicit Navigation(std::filesystem::path cacheFolder = {},
                      std::vector<std::filesystem::path> shippedFolders = {});
  ~Navigation() override;

  // Build settings; they take effect at the next build.
  NavMeshConfig& config() { return config_; }
  // Builds from the world's active static colliders, as a scene load does.
  bool rebuild(World& world);
  // Builds from `geometry`, or loads the cached mesh of the same input. False
  // (and a log line saying why) when nothing walkable results; agents then idle.
  bool build(const NavGeometry& geometry);
  bool hasMesh() const { return !mesh_.empty(); }
  const NavMesh& mesh() const { return mesh_; }
  // The last build loaded a mesh made before (shipped or in the data folder).
  bool lastBuildFromCache() const { return fromCache_; }

  // The mesh point nearest `p` within the configured query extents.
  bool nearestPoint(const Vec3& p, Vec3& out) const;
  // Corners of the path from `from` to `to`; see NavMesh::findPath.
  bool findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;

  // Steps every agent by `dt` seconds; nothing moves when `dt` is 0. With a
  // schedule, agents away from its focus steer round each other by separation
  // alone and take a moved destination on their scheduled frames only.
  void step(float dt, const UpdateSchedule* schedule = nullptr);
  size_t agentCount() const { return agents_.size(); }

  void afterUpdate(Engine& engine) override;
  // The old scene's mesh goes with it, so the new scene's agents wait for theirs.
  void sceneUnloading(Engine& engine) override;
  void sceneLoaded(Engine& engine) override;

  // --- used by NavMeshAgent ----------------------------------------------------
  void attach(NavMeshAgent& agent);
  void detach(NavMeshAgent& agent);
  // Puts an agent on the mesh at the point nearest `position`; when there is
  // none, the agent leaves the crowd and waits (placing is retried each frame).
  bool place(NavMeshAgent& agent, const Vec3& position);
  dtCrowd* crowd() const { return crowd_.get(); }

 private:
  struct FreeCrowd {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
  };
  bool loadTiles(NavMeshTiles tiles, const char* source);
  void resetCrowd(int capacity);
  void unplaceAll();
  void dropMesh();
  void pruneAgents();

  NavMeshConfig config_;
  NavMeshCache cache_;
  std::vector<NavMeshCache> shipped_;
  NavMesh mesh_;
  std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
  int capacity_ = 64;
  std::vector<Ref<NavMeshAgent>> agents_;
  bool fromCache_ = false;
};

}  // namespace engine
