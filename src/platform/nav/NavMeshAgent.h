#pragma once
// An agent on the navigation mesh: walks its object to a destination around
// static geometry and other agents (DetourCrowd), turning it to face where it
// goes. While enabled and on the mesh the agent owns its object's ground
// position: moving the object sideways moves the agent with it, and moving it
// up or down is kept as an offset (an object can sink or hover). A disabled
// agent leaves its object alone and keeps its destination; enabled again, it
// takes up its path from wherever the object now stands.

#include <DetourCrowd.h>

#include <limits>

#include "platform/core/TypeInfo.h"

namespace engine {

class Navigation;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;           // top speed, units per second
  float acceleration = 8.0f;    // units per second squared
  float angularSpeed = 120.0f;  // degrees per second
  float radius = 0.5f;
  float height = 2.0f;
  float stoppingDistance = 0.0f;  // halts this far (along the path) from the destination
  bool isStopped = false;         // holds the agent still, keeping its destination
  bool updateRotation = true;     // turn the object towards its motion
  // Where to go. Setting it (scene, driver) counts as setDestination; the
  // initial (0, 0, 0) counts as none.
  Vec3 destination{0};

  // Walks to the mesh point nearest `target`. Kept while the agent is disabled.
  void setDestination(const Vec3& target);
  // Forgets the destination; the agent slows to a halt.
  void resetPath();
  bool hasDestination() const { return hasDestination_; }
  // Distance still to walk along the path: 0 without a destination or once
  // arrived, infinity while the path is not yet known or the agent is off the mesh.
  float remainingDistance() const;
  // The agent stands on the mesh (enabled, a mesh exists, placed).
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  Vec3 velocity() const;
  // Puts the agent and its object at the mesh point nearest `position`; false
  // when there is none near (the agent then waits off the mesh).
  bool warp(const Vec3& position);

  void onEnable() override;
  void onDisable() override;

  static void reflect(TypeBuilder<NavMeshAgent>& t);

 private:
  friend class Navigation;
  // None: no target; Requested: walking a path (or waiting for it); Arrived:
  // halted near the destination; Held: halted by isStopped; Unreachable: no mesh
  // point near the destination, standing.
  enum class Goal { None, Requested, Arrived, Held, Unreachable };
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Before the crowd steps: follow outside moves, apply settings and destination.
  // `near` the update schedule's focus it avoids others and optimises its path;
  // a moved destination is taken when `due`.
  void prepareStep(Navigation& nav, bool near, bool due);
  // After the crowd stepped by `dt`: move and turn the object.
  void finishStep(Navigation& nav, float dt);
  // Called by Navigation when the agent joined the crowd at `meshPoint`, its
  // object kept `heightOffset` above it, or left the crowd.
  void placed(int crowdIndex, const Vec3& meshPoint, float heightOffset);
  void unplaced();
  void followOutsideMove(Navigation& nav, const Vec3& now);
  void updateGoal(Navigation& nav);
  void requestDestination(Navigation& nav);
  void halt(Navigation& nav, Goal why);
  float pathDistance(const dtCrowdAgent& agent) const;
  // Top speed now: brakes so as to halt at the stopping distance.
  float speedLimit() const;
  dtCrowdAgentParams crowdParams() const;
  void turnTowardsMotion(const Vec3& velocity, float dt);

  Navigation* nav_ = nullptr;  // set while attached to the subsystem
  int crowdIndex_ = -1;
  bool hasDestination_ = false;
  Goal goal_ = Goal::None;
  Vec3 seenDestination_{0};   // the `destination` value last taken notice of
  Vec3 requested_{0};         // the destination last handed to the crowd
  Vec3 target_{0};            // its nearest mesh point
  Vec3 lastWritten_{0};       // where the agent last put its object
  float verticalOffset_ = 0;  // object height above the agent, from others' moves
  bool near_ = true;          // near the update schedule's focus (or no schedule)
  bool due_ = true;           // on one of its scheduled frames
};

}  // namespace engine
