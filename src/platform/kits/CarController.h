#pragma once
// Drives the rigid body on its object as a car on a raycast vehicle:
// four wheels, engine force on the rear axle, steering on the front. While the
// player has control it reads the throttle and steering axes and the brake
// button from Input; otherwise it takes the values given to setInputs, and a
// car nobody drives holds its brakes. Needs a dynamic Rigidbody on the same object.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class Rigidbody;
class Physics;
class RaycastVehicle;

class CarController : public Component {
 public:
  CarController();
  ~CarController() override;

  bool playerControlled = false;
  float motorForce = 4000;   // newtons at full throttle
  float brakeForce = 6000;   // newtons when braking
  float maxSteerAngle = 30;  // degrees
  float maxSpeed = 30;       // metres per second
  // Wheel layout in the object's own axes: rear and front axle positions along
  // Z, half the track along X, and the height of the suspension's top.
  float frontAxle = 1.3f;
  float rearAxle = -1.3f;
  float halfTrack = 0.8f;
  float wheelHeight = 0.5f;
  float wheelRadius = 0.35f;
  float suspensionRestLength = 0.3f;
  float suspensionStiffness = 30;
  float frictionSlip = 2.5f;
  float rollInfluence = 0.1f;
  std::string throttleAxis = "Vertical";
  std::string steerAxis = "Horizontal";
  std::string brakeButton = "Brake";

  static void reflect(TypeBuilder<CarController>& t) {
    t.field("playerControlled", &CarController::playerControlled)
        .field("motorForce", &CarController::motorForce)
        .field("brakeForce", &CarController::brakeForce)
        .field("maxSteerAngle", &CarController::maxSteerAngle)
        .field("maxSpeed", &CarController::maxSpeed)
        .field("frontAxle", &CarController::frontAxle)
        .field("rearAxle", &CarController::rearAxle)
        .field("halfTrack", &CarController::halfTrack)
        .field("wheelHeight", &CarController::wheelHeight)
        .field("wheelRadius", &CarController::wheelRadius)
        .field("suspensionRestLength", &CarController::suspensionRestLength)
        .field("suspensionStiffness", &CarController::suspensionStiffness)
        .field("frictionSlip", &CarController::frictionSlip)
        .field("rollInfluence", &CarController::rollInfluence)
        .field("throttleAxis", &CarController::throttleAxis)
        .field("steerAxis", &CarController::steerAxis)
        .field("brakeButton", &CarController::brakeButton)
        .op("setPlayerControl", &CarController::setPlayerControl);
  }

  // Grants (true) or withdraws (false) the player's control.
  void setPlayerControl(bool controlled) { playerControlled = controlled; }
  // Throttle and steering in -1..1 (positive: forwards, right), brake 0..1.
  // Used while the player has no control.
  void setInputs(float throttle, float steer, float brake);
  // Forward speed in metres per second (negative when reversing).
  float speed() const;
  bool hasVehicle() const { return vehicle_ != nullptr; }

  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;

 private:
  bool ensureVehicle();
  void dropVehicle();
  void readInputs(float& throttle, float& steer, float& brake) const;

  Physics* physics_ = nullptr;
  Rigidbody* body_ = nullptr;
  std::unique_ptr<RaycastVehicle> vehicle_;
  float throttle_ = 0, steer_ = 0, brake_ = 0;
  bool reported_ = false;
};

}  // namespace engine
