/*
 * Keeps one navigation mesh and one Detour crowd, and moves the attached agents through them. A
 * build tries shipped meshes, then the cache folder, then the builder, and hands the tiles to
 * loadTiles, which replaces the mesh and sets up a new crowd. The crowd points into the mesh and
 * agents hold crowd indices, so teardown runs in a fixed order: agents out, crowd freed, mesh
 * changed. Each frame, step prepares the agents, updates the crowd once and lets the agents move
 * their objects; agents without a place are tried again there.
 */
#include "platform/nav/Navigation.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SubsystemRegistry.h"
#include "platform/core/UpdateSchedule.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/physics/StaticGeometry.h"

namespace engine {
namespace {

// The largest agent radius the crowd is set up for; Detour sizes its neighbour grid and its own
// placement search from it.
constexpr float kMaxAgentRadius = 2.0f;

// Starts from the parameters the crowd already has, so only these four change. Five directions on
// two rings in two passes come to about 20 velocity samples per agent. They live in the crowd and
// must be set again after each init.
void setAvoidanceQuality(dtCrowd& crowd) {
  dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
  p.velBias = 0.5f;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 2;
  crowd.setObstacleAvoidanceParams(0, &p);
}

}  // namespace

Navigation::Navigation(std::filesystem::path cacheFolder,
                       std::vector<std::filesystem::path> shippedFolders)
    : cache_(std::move(cacheFolder)) {
  for (auto& folder : shippedFolders) shipped_.emplace_back(std::move(folder));
}

// The crowd is declared after the mesh and so destroyed before it, which it needs because it
// points into it.
Navigation::~Navigation() = default;

bool Navigation::rebuild(World& world) {
  NavGeometry geometry;
  collectStaticGeometry(world, geometry.vertices, geometry.triangles);
  if (geometry.triangleCount() == 0) {
    log().info("Navigation: scene \"{}\" has no static geometry; agents stay idle",
               world.engine().scenes().activeScene());
    // Without this the mesh of the earlier geometry would stay in use.
    dropMesh();
    return false;
  }
  return build(geometry);
}

bool Navigation::build(const NavGeometry& geometry) {
  fromCache_ = false;
  // The key covers the configuration too, so changed settings do not pick up a mesh made with
  // others.
  const uint64_t key = NavMeshCache::key(geometry, config_);
  // A cached mesh that is there but refused (damaged, another format) is said so: it is then
  // built again, which takes a while.
  auto loadFrom = [&](const NavMeshCache& cache, NavMeshTiles& tiles) {
    std::string why;
    if (cache.load(key, tiles, &why)) return true;
    // With an error code, a folder that cannot be read counts as no file instead of throwing. A
    // missing file is the ordinary case and goes unlogged.
    std::error_code ec;
    if (std::filesystem::exists(cache.fileFor(key), ec))
      log().warning("Navigation: cached mesh {} refused ({})", cache.fileFor(key).string(), why);
    return false;
  };
  for (const NavMeshCache& shipped : shipped_) {
    NavMeshTiles made;
    const std::string source =
        fmt::format("shipped with the content ({})", shipped.fileFor(key).filename().string());
    // A file that reads well can still be refused by loadTiles; the search then goes on with the
    // next source.
    if (loadFrom(shipped, made) && loadTiles(std::move(made), source.c_str())) {
      fromCache_ = true;
      return true;
    }
  }
  NavMeshTiles tiles;
  if (loadFrom(cache_, tiles) && loadTiles(std::move(tiles), "from the cache")) {
    fromCache_ = true;
    return true;
  }
  // The attempt above may have filled or moved from it.
  tiles = {};
  const auto started = std::chrono::steady_clock::now();
  std::string error = buildNavMeshTiles(geometry, config_, tiles);
  // The builder counts an empty result as success; here it is as useless as an error.
  if (error.empty() && tiles.tiles.empty()) error = "nothing in it is walkable";
  if (!error.empty()) {
    log().info("Navigation: no mesh from {} triangles ({}); agents stay idle",
               geometry.triangleCount(), error);
    dropMesh();
    return false;
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  // Saved before loading because loadTiles takes the tiles away. A failed save is only logged, and
  // the new mesh is used all the same.
  if (cache_.enabled())
    if (std::string e = cache_.save(key, tiles); !e.empty())
      log().info("Navigation: could not cache the mesh: {}", e);
  return loadTiles(std::move(tiles), fmt::format("built in {:.0f} ms", ms).c_str());
}

bool Navigation::loadTiles(NavMeshTiles tiles, const char* source) {
  // Agents and crowd must let go of the old mesh before it is replaced.
  unplaceAll();
  crowd_.reset();
  if (std::string e = mesh_.load(std::move(tiles)); !e.empty()) {
    log().info("Navigation: could not load the mesh ({}); agents stay idle", e);
    return false;
  }
  log().info("Navigation: mesh of {} tiles, {} polygons, {}", mesh_.tileCount(),
             mesh_.polygonCount(), source);
  // Places the waiting agents as well, keeping a capacity that has grown.
  resetCrowd(capacity_);
  return true;
}

void Navigation::resetCrowd(int capacity) {
  // Crowd indices mean nothing in a new crowd, so agents give theirs up first.
  unplaceAll();
  crowd_.reset();
  if (mesh_.empty()) return;
  capacity_ = capacity;
  crowd_.reset(dtAllocCrowd());
  if (!crowd_ || !crowd_->init(capacity_, kMaxAgentRadius, mesh_.detour())) {
    log().info("Navigation: could not set up a crowd of {} agents", capacity_);
    crowd_.reset();
    return;
  }
  setAvoidanceQuality(*crowd_);
  // place may find the crowd full and call back into this function with double the capacity, which
  // places all agents; the check on isOnNavMesh keeps this outer loop from placing them again.
  for (auto& a : agents_)
    if (a && !a->isOnNavMesh()) place(*a, a->transform().position());
}

void Navigation::unplaceAll() {
  for (auto& a : agents_) {
    if (!a || !a->isOnNavMesh()) continue;
    if (crowd_) crowd_->removeAgent(a->crowdIndex_);
    a->unplaced();
  }
}

void Navigation::dropMesh() {
  unplaceAll();
  crowd_.reset();
  mesh_.clear();
}

void Navigation::pruneAgents() {
  agents_.erase(std::remove_if(agents_.begin(), agents_.end(), [](auto& a) { return !a; }),
                agents_.end());
}

// queryExtents is read at each call, so a change to it applies at once, without a build.
bool Navigation::nearestPoint(const Vec3& p, Vec3& out) const {
  return mesh_.nearestPoint(p, config_.queryExtents, out);
}

bool Navigation::findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
  return mesh_.findPath(from, to, config_.queryExtents, corners);
}

void Navigation::attach(NavMeshAgent& agent) {
  agent.nav_ = this;
  // Attaching twice must not list the agent twice, or it would be stepped twice a frame.
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
  if (crowd_) place(agent, agent.transform().position());
}

void Navigation::detach(NavMeshAgent& agent) {
  // The crowd slot is released while the agent still knows its index.
  if (agent.isOnNavMesh() && crowd_) crowd_->removeAgent(agent.crowdIndex_);
  agent.unplaced();
  agent.nav_ = nullptr;
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

// Snaps to the nearest mesh point and joins the crowd there. The height offset is clamped to one
// cell height below the mesh: with 0.1, an object 0.05 below keeps -0.05, while one 3 above gets
// 0.
bool Navigation::place(NavMeshAgent& agent, const Vec3& position) {
  if (!crowd_) return false;
  // Leaving first keeps an agent from holding two slots.
  if (agent.isOnNavMesh()) {
    crowd_->removeAgent(agent.crowdIndex_);
    agent.unplaced();
  }
  Vec3 point;
  if (!mesh_.nearestPoint(position, config_.queryExtents, point)) {
    log().contentError(agent.describe(), "no navigation mesh near the agent; it waits");
    return false;
  }
  const dtCrowdAgentParams params = agent.crowdParams();
  const int index = crowd_->addAgent(&point.x, &params);
  if (index < 0) {  // the crowd is full: grow it (placing every agent again), then retry
    // The reset places this agent by its object's position, which need not be `position`, so the
    // retry places it once more where the caller asked.
    resetCrowd(capacity_ * 2);
    return crowd_ && place(agent, position);
  }
  // The mesh lies up to a cell height above the true surface: an object standing
  // within that band below it keeps its height.
  agent.placed(index, point, std::clamp(position.y - point.y, -config_.cellHeight, 0.0f));
  return true;
}

void Navigation::step(float dt, const UpdateSchedule* schedule) {
  pruneAgents();
  if (!crowd_) return;
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent* a = agents_[i].get();
    if (!a) continue;
    const Vec3 at = a->transform().position();
    // An agent without a place is tried again here each frame and skipped while there is no mesh
    // near it.
    if (!a->isOnNavMesh() && !place(*a, at)) continue;
    // Without a schedule each agent counts as near and due; with one, near means a period of 1,
    // and near implies due.
    const bool near = !schedule || schedule->periodAt(at) == 1;
    const bool due = near || schedule->due(at, UpdateSchedule::phaseOf(a->object()));
    a->prepareStep(*this, near, due);
  }
  // The agents are prepared even at 0, so outside moves and settings are taken up while time
  // stands still.
  if (dt <= 0) return;
  crowd_->update(dt, nullptr);
  // Runs after the whole crowd has moved, so agents steer by each other's positions from the same
  // moment.
  for (auto& a : agents_)
    if (a && a->isOnNavMesh()) a->finishStep(*this, dt);
}

void Navigation::afterUpdate(Engine& engine) {
  step(engine.clock().deltaTime(), engine.subsystem<UpdateSchedule>());
}

void Navigation::sceneUnloading(Engine&) {
  dropMesh();
}

void Navigation::sceneLoaded(Engine& engine) {
  // The result can be ignored, as a failure has been logged and leaves the agents idle.
  rebuild(engine.world());
}

}  // namespace engine

SKY_SUBSYSTEM(engine::kOrderNavigation, [](const engine::EngineOptions& o) {
  std::vector<std::filesystem::path> shipped;
  // Keeps the order of the content roots, so an earlier root's mesh is tried first.
  for (const auto& root : o.contentRoots) shipped.push_back(root / "navmesh");
  // An empty data folder must stay an empty path to switch caching off; appending to it would name
  // a folder relative to the working directory.
  return std::make_unique<engine::Navigation>(
      o.dataDir.empty() ? std::filesystem::path{} : o.dataDir / "navmesh", std::move(shipped));
})
