#pragma once
// Wheels on a dynamic rigid body: each wheel casts a ray down from its
// suspension's top, springs the body up from what it hits, and pushes, brakes
// and steers there. The vehicle takes part in every fixed step of the physics
// world until it is destroyed or its body leaves the simulation.

#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Physics;
class Rigidbody;

struct VehicleTuning {
  float suspensionStiffness = 30;
  float suspensionRestLength = 0.3f;
  float frictionSlip = 2.5f;
  float rollInfluence = 0.1f;
  float wheelRadius = 0.35f;
};

struct WheelPlacement {
  Vec3 connection{0};  // top of the suspension, in the body's own axes from its centre of mass
  bool steered = false;
};

class RaycastVehicle {
 public:
  // nullptr unless `chassis` is a dynamic body in the simulation.
  static std::unique_ptr<RaycastVehicle> create(Physics& physics, Rigidbody& chassis,
                                                const VehicleTuning& tuning,
                                                const std::vector<WheelPlacement>& wheels);
  ~RaycastVehicle();
  RaycastVehicle(const RaycastVehicle&) = delete;
  RaycastVehicle& operator=(const RaycastVehicle&) = delete;

  // False once the body it was made for has left the simulation (or was made
  // again): the vehicle no longer moves anything and should be replaced.
  bool drives(const Rigidbody& chassis) const;
  // Forward speed in metres per second (negative when reversing).
  float speed() const;
  int wheelCount() const;
  // Engine force and brake in newtons, steering angle in radians (positive: towards +X).
  void setWheel(int wheel, float engineForce, float brakeForce, float steering);

 private:
  struct Parts;
  explicit RaycastVehicle(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace engine
