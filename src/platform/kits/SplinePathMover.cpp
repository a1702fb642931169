/*
 * Moves its object along a smooth path at a set speed. startMove gathers the points, builds the
 * path and places the object at its start; advance then adds distance and places it again until an
 * open path ends. The moving and paused flags gate this, and a failed build leaves the mover idle.
 */
#include "platform/kits/SplinePathMover.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

bool SplinePathMover::buildPath() {
  std::vector<Vec3> where;
  // Waypoint positions are copied here, so moving a waypoint later changes the path only at the
  // next startMove.
  for (size_t i = 0; i < waypoints.size(); ++i) {
    if (!waypoints[i]) {
      log().contentError(describe(),
                         fmt::format("waypoints[{}] is missing; the mover stays idle", i));
      return false;
    }
    where.push_back(waypoints[i]->transform().position());
  }
  // Waypoints win over the shared path, which wins over the mover's own points; pointCount follows
  // the same order.
  if (where.empty()) where = path ? path->points : points;
  if (!where.empty()) {
    const long n = static_cast<long>(where.size());
    // Brings the start point to the front; the index wraps, so with 4 points -1 starts at the last
    // one.
    std::rotate(where.begin(), where.begin() + ((startIndex % n) + n) % n, where.end());
  }
  if (!path_.build(where, loop)) {
    log().contentError(
        describe(), "the path needs at least 2 distinct waypoints or points; the mover stays idle");
    return false;
  }
  return true;
}

size_t SplinePathMover::pointCount() const {
  if (!waypoints.empty()) return waypoints.size();
  return path ? path->points.size() : points.size();
}

void SplinePathMover::startMove() {
  moving_ = paused_ = reachedEnd_ = false;
  distance_ = 0;
  if (!buildPath()) return;
  moving_ = true;
  place();
}

void SplinePathMover::pause() {
  // Ignored while idle, so a pause cannot be left over from before a start.
  if (moving_) paused_ = true;
}

void SplinePathMover::resume() {
  paused_ = false;
}

void SplinePathMover::stop() {
  moving_ = paused_ = false;
}

void SplinePathMover::start() {
  if (moveOnStart) startMove();
}

bool SplinePathMover::movesWithPhysics() const {
  return getComponent<Rigidbody>() != nullptr;
}

void SplinePathMover::update() {
  // Exactly one of update and fixedUpdate advances the mover, depending on whether the object has
  // a Rigidbody; advancing in both would move it twice.
  if (!movesWithPhysics()) advance(engine().clock().deltaTime());
}

void SplinePathMover::fixedUpdate() {
  if (movesWithPhysics()) advance(engine().clock().deltaTime());
}

void SplinePathMover::advance(float seconds) {
  if (!moving_ || paused_) return;
  // A negative speed counts as 0, so the mover never runs backwards.
  distance_ += std::max(0.0f, speed) * seconds;
  if (loop) {
    // Keeps the remainder past the seam: 40.5 on a loop of length 40 becomes 0.5.
    distance_ = std::fmod(distance_, path_.length());
  } else if (distance_ >= path_.length()) {
    // Stops exactly on the end point, and place below still applies it.
    distance_ = path_.length();
    moving_ = false;
    reachedEnd_ = true;
  }
  place();
}

void SplinePathMover::place() {
  transform().setPosition(path_.pointAt(distance_));
  if (!orientToPath) return;
  const Vec3 heading = path_.tangentAt(distance_);
  // Within about 2.6 degrees of vertical, a heading gives no stable upright rotation, so the
  // previous one is kept.
  if (std::abs(glm::dot(heading, kUp)) < 0.999f) transform().setRotation(lookRotation(heading));
}

void SplinePathMover::reflect(TypeBuilder<SplinePathMover>& t) {
  t.field("waypoints", &SplinePathMover::waypoints)
      .field("path", &SplinePathMover::path)
      .field("points", &SplinePathMover::points)
      .field("startIndex", &SplinePathMover::startIndex)
      .field("speed", &SplinePathMover::speed)
      .field("loop", &SplinePathMover::loop)
      .field("orientToPath", &SplinePathMover::orientToPath)
      .field("moveOnStart", &SplinePathMover::moveOnStart)
      .op("startMove", &SplinePathMover::startMove)
      .op("pause", &SplinePathMover::pause)
      .op("resume", &SplinePathMover::resume)
      .op("stop", &SplinePathMover::stop)
      .op("isMoving", &SplinePathMover::isMoving)
      .op("isPaused", &SplinePathMover::isPaused)
      .op("reachedEnd", &SplinePathMover::reachedEnd)
      .op("distanceTravelled", &SplinePathMover::distanceTravelled);
}

}  // namespace engine

SKY_COMPONENT(engine::SplinePathMover)
