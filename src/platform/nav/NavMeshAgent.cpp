/*
 * Drives an object with an agent of Detour's crowd. prepareStep carries the object's side to the
 * crowd: outside moves of the transform, current parameters and the destination. finishStep brings
 * the crowd's position and velocity back to the transform. goal_ records what the crowd was last
 * asked to do, so requests go out only on a change, and lastWritten_ tells the agent's own writes
 * from moves made by others.
 */
#include "platform/nav/NavMeshAgent.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/Navigation.h"

namespace engine {
namespace {

constexpr float kOutsideMoveTolerance = 1e-3f;  // our own writes read back within this
constexpr float kTeleportDistance = 2.0f;       // outside moves beyond this re-place the agent
constexpr float kDestinationTolerance = 0.01f;
constexpr float kArrivalTolerance = 0.1f;  // arrived this near the destination
constexpr float kBrakingSlack = 0.02f;     // braking ends this short of the stopping distance
constexpr float kTurnMinSpeed = 0.1f;

float planarDistance(const Vec3& a, const Vec3& b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void NavMeshAgent::onEnable() {
  if (Navigation* nav = engine().subsystem<Navigation>())
    nav->attach(*this);
  else
    log().contentError(describe(), "no navigation subsystem; the agent stays idle");
}

void NavMeshAgent::onDisable() {
  if (nav_) nav_->detach(*this);
}

// Sends nothing to the crowd yet; updateGoal does so during prepareStep. seenDestination_ is set
// too, so that prepareStep does not take this for a direct write to the field.
void NavMeshAgent::setDestination(const Vec3& target) {
  destination = target;
  seenDestination_ = target;
  hasDestination_ = true;
}

// The crowd keeps its target until the next updateGoal. destination keeps its value, so writing
// the same value to the field does not set off again, while calling setDestination does.
void NavMeshAgent::resetPath() {
  hasDestination_ = false;
}

Vec3 NavMeshAgent::velocity() const {
  if (!isOnNavMesh()) return Vec3(0);
  const dtCrowdAgent* a = nav_->crowd()->getAgent(crowdIndex_);
  return Vec3(a->vel[0], a->vel[1], a->vel[2]);
}

bool NavMeshAgent::warp(const Vec3& position) {
  return nav_ && nav_->place(*this, position);
}

// Infinity means that no distance is known. Once arrived, the straight line is used, because halt
// has replaced the crowd's move target and pathDistance would find no valid one.
float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  if (!isOnNavMesh()) return kInfinity;
  const dtCrowdAgent& a = *nav_->crowd()->getAgent(crowdIndex_);
  switch (goal_) {
    case Goal::Arrived:
      return glm::distance(Vec3(a.npos[0], a.npos[1], a.npos[2]), target_);
    case Goal::Requested:
    case Goal::Held:
      return pathDistance(a);
    default:
      return kInfinity;
  }
}

// Adds up the legs through the corners the crowd has worked out so far. When the last corner is
// not the path's end, the rest counts as a straight line, so the result can be too short: legs of
// 3 and 4 and a target 5 further on give 12.
float NavMeshAgent::pathDistance(const dtCrowdAgent& a) const {
  if (a.targetState != DT_CROWDAGENT_TARGET_VALID) return kInfinity;
  float d = 0;
  const float* from = a.npos;
  for (int i = 0; i < a.ncorners; ++i) {
    d += dtVdist(from, &a.cornerVerts[i * 3]);
    from = &a.cornerVerts[i * 3];
  }
  if (a.ncorners == 0 || !(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END))
    d += dtVdist(from, a.corridor.getTarget());
  return d;
}

dtCrowdAgentParams NavMeshAgent::crowdParams() const {
  dtCrowdAgentParams p{};
  p.radius = std::max(0.01f, radius);
  p.height = std::max(0.01f, height);
  p.maxAcceleration = std::max(0.0f, acceleration);
  p.maxSpeed = speedLimit();
  // Both ranges grow with the agent: a radius of 0.5 gives 6 here and 15 for path optimisation.
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  // Sampling velocities round the neighbours is most of a crowd's cost: far from the
  // player separation keeps agents apart well enough.
  if (near_) p.updateFlags |= DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.separationWeight = 2;
  return p;
}

// Caps the speed at what the acceleration can still brake within the distance left, v = sqrt(2 * a
// * d). With acceleration 8, 1 unit left allows 4 and 0.25 allows 2. prepareStep applies it afresh
// each time, so the agent slows smoothly towards stoppingDistance.
float NavMeshAgent::speedLimit() const {
  const float top = std::max(0.0f, speed);
  if (goal_ != Goal::Requested || !isOnNavMesh()) return top;
  const float left = remainingDistance() - std::max(0.0f, stoppingDistance);
  // No valid path yet, so there is nothing to brake for.
  if (std::isinf(left)) return top;
  return std::min(top, std::sqrt(2 * std::max(0.0f, acceleration) * std::max(0.0f, left)));
}

void NavMeshAgent::placed(int crowdIndex, const Vec3& meshPoint, float heightOffset) {
  crowdIndex_ = crowdIndex;
  goal_ = Goal::None;  // the crowd forgot any target: hand it over again
  verticalOffset_ = heightOffset;
  transform().setPosition(meshPoint + Vec3(0, heightOffset, 0));
  // Read back rather than copied from the argument, so the next comparison uses what the transform
  // really reports.
  lastWritten_ = transform().position();
}

// hasDestination_ is left alone: with goal_ at None, a later placement requests the destination
// again.
void NavMeshAgent::unplaced() {
  crowdIndex_ = -1;
  goal_ = Goal::None;
}

void NavMeshAgent::prepareStep(Navigation& nav, bool near, bool due) {
  near_ = near;
  due_ = due;
  if (destination != seenDestination_) setDestination(destination);
  // Comes first, since it may place the agent anew and so change its index and reset its goal; the
  // lines below need both up to date.
  followOutsideMove(nav, transform().position());
  if (!isOnNavMesh()) return;
  const dtCrowdAgentParams params = crowdParams();
  nav.crowd()->updateAgentParameters(crowdIndex_, &params);
  updateGoal(nav);
}

void NavMeshAgent::followOutsideMove(Navigation& nav, const Vec3& now) {
  // Height is left out: raising the object by 0.5 only adds 0.5 to verticalOffset_, and the agent
  // stays where it is on the mesh.
  const float moved = planarDistance(now, lastWritten_);
  if (moved <= kOutsideMoveTolerance) {
    verticalOffset_ += now.y - lastWritten_.y;
    lastWritten_ = now;
    return;
  }
  if (moved > kTeleportDistance) {
    nav.place(*this, now);
    return;
  }
  // A small push: slide the agent along the mesh surface, keeping its path.
  dtCrowdAgent& a = *nav.crowd()->getEditableAgent(crowdIndex_);
  // Keeps the agent's own height, so the push acts only sideways.
  const float wanted[3] = {now.x, a.npos[1], now.z};
  a.corridor.movePosition(wanted, nav.mesh().query(), &nav.mesh().filter());
  // The corridor may stop short at the mesh's edge. Taking its position keeps agent and path
  // together, and finishStep then moves the object back to that point.
  dtVcopy(a.npos, a.corridor.getPos());
  verticalOffset_ = now.y - a.npos[1];
  lastWritten_ = now;
}

// The order sets the priority: no destination, then isStopped, then a new or moved destination,
// and last the arrival check.
void NavMeshAgent::updateGoal(Navigation& nav) {
  if (!hasDestination_) {
    if (goal_ != Goal::None) nav.crowd()->resetMoveTarget(crowdIndex_);
    goal_ = Goal::None;
    return;
  }
  if (isStopped) {
    if (goal_ != Goal::Held) halt(nav, Goal::Held);
    return;
  }
  // Compared with the destination as requested, not with target_, which was moved onto the mesh
  // and could differ for ever. A moved destination waits for a due step; a first request or one
  // after a hold does not.
  const bool moved = glm::distance(destination, requested_) > kDestinationTolerance;
  if (goal_ == Goal::None || goal_ == Goal::Held || (moved && due_)) {
    requestDestination(nav);
    return;
  }
  // speedLimit falls to zero at stoppingDistance, so the agent might never quite reach it; the
  // slack ends the move just before. A stoppingDistance of 1 arrives at 1.02, and 0 arrives at
  // 0.1.
  if (goal_ == Goal::Requested &&
      remainingDistance() <= std::max(stoppingDistance + kBrakingSlack, kArrivalTolerance))
    halt(nav, Goal::Arrived);
}

void NavMeshAgent::requestDestination(Navigation& nav) {
  // Recorded before the lookup, so an unreachable destination is not tried again until it moves.
  requested_ = destination;
  dtPolyRef ref = 0;
  if (!nav.mesh().nearestPoint(destination, nav.config().queryExtents, target_, &ref)) {
    halt(nav, Goal::Unreachable);
    return;
  }
  const dtCrowdAgent& a = *nav.crowd()->getAgent(crowdIndex_);
  // Already close enough: the agent does not set off at all.
  if (dtVdist(a.npos, &target_.x) <= std::max(stoppingDistance, kArrivalTolerance)) {
    halt(nav, Goal::Arrived);
    return;
  }
  nav.crowd()->requestMoveTarget(crowdIndex_, ref, &target_.x);
  goal_ = Goal::Requested;
}

// The zero velocity takes the place of any move target, so moving on needs a new
// requestDestination.
void NavMeshAgent::halt(Navigation& nav, Goal why) {
  const float zero[3] = {0, 0, 0};
  nav.crowd()->requestMoveVelocity(crowdIndex_, zero);
  goal_ = why;
}

void NavMeshAgent::finishStep(Navigation& nav, float dt) {
  const dtCrowdAgent& a = *nav.crowd()->getAgent(crowdIndex_);
  transform().setPosition(Vec3(a.npos[0], a.npos[1] + verticalOffset_, a.npos[2]));
  // Without this the next prepareStep would take the crowd's own movement for an outside push.
  lastWritten_ = transform().position();
  if (updateRotation) turnTowardsMotion(Vec3(a.vel[0], a.vel[1], a.vel[2]), dt);
}

void NavMeshAgent::turnTowardsMotion(const Vec3& velocity, float dt) {
  // At a crawl the direction of the velocity is too unsteady to face.
  if (glm::length(Vec2(velocity.x, velocity.z)) < kTurnMinSpeed) return;
  const Vec3 forward = transform().forward();
  const float current = std::atan2(forward.x, forward.z);
  const float wanted = std::atan2(velocity.x, velocity.z);
  const float maxTurn = glm::radians(std::max(0.0f, angularSpeed)) * dt;
  // remainder picks the shorter way round: from 170 to -170 degrees is -340, which becomes +20.
  // The clamp then limits it to this step's share: 120 degrees per second over 0.02 s allows 2.4.
  const float turn =
      std::clamp(std::remainder(wanted - current, glm::two_pi<float>()), -maxTurn, maxTurn);
  transform().setRotation(glm::angleAxis(turn, kUp) * transform().rotation());
}

void NavMeshAgent::reflect(TypeBuilder<NavMeshAgent>& t) {
  t.field("speed", &NavMeshAgent::speed)
      .field("acceleration", &NavMeshAgent::acceleration)
      .field("angularSpeed", &NavMeshAgent::angularSpeed)
      .field("radius", &NavMeshAgent::radius)
      .field("height", &NavMeshAgent::height)
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .field("isStopped", &NavMeshAgent::isStopped)
      .field("updateRotation", &NavMeshAgent::updateRotation)
      .field("destination", &NavMeshAgent::destination)
      .op("resetPath", &NavMeshAgent::resetPath)
      .op("remainingDistance", &NavMeshAgent::remainingDistance)
      .op("hasDestination", &NavMeshAgent::hasDestination)
      .op("isOnNavMesh", &NavMeshAgent::isOnNavMesh);
}

}  // namespace engine

SKY_COMPONENT(engine::NavMeshAgent)
