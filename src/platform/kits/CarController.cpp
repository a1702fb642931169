/*
 * Turns throttle, steering and brake values into wheel forces on a raycast vehicle built over the
 * object's Rigidbody. Each fixed step first makes sure a vehicle exists for the current body, then
 * picks the input source, settles braking against driving, and sets the four wheels. The vehicle
 * is dropped on disable, on destruction and whenever the body is missing or not dynamic, and is
 * rebuilt by a later step.
 */
#include "platform/kits/CarController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

CarController::CarController() = default;

CarController::~CarController() {
  dropVehicle();
}

void CarController::onEnable() {
  physics_ = engine().subsystem<Physics>();
  if (!physics_) log().contentError(describe(), "no physics subsystem; the car is idle");
}

void CarController::onDisable() {
  dropVehicle();
}

void CarController::setInputs(float throttle, float steer, float brake) {
  // std::clamp lets NaN through, so non-finite values become 0 first.
  throttle_ = std::clamp(std::isfinite(throttle) ? throttle : 0.0f, -1.0f, 1.0f);
  steer_ = std::clamp(std::isfinite(steer) ? steer : 0.0f, -1.0f, 1.0f);
  brake_ = std::clamp(std::isfinite(brake) ? brake : 0.0f, 0.0f, 1.0f);
}

float CarController::speed() const {
  return vehicle_ ? vehicle_->speed() : 0;
}

void CarController::dropVehicle() {
  vehicle_.reset();
}

bool CarController::ensureVehicle() {
  if (!physics_) return false;
  body_ = getComponent<Rigidbody>();
  if (!body_) {
    // This runs every fixed step, so the flag keeps the message to one per component.
    if (!reported_)
      log().contentError(describe(), "needs a Rigidbody on the same object; the car is idle");
    reported_ = true;
    dropVehicle();
    return false;
  }
  if (!body_->isDynamic()) {  // kinematic while something else moves it
    dropVehicle();
    return false;
  }
  // The Rigidbody may have been replaced since the vehicle was built.
  if (vehicle_ && !vehicle_->drives(*body_)) dropVehicle();
  if (vehicle_) return true;

  // Tuning and wheel layout are read only here, so changed fields take effect with the next
  // vehicle built.
  VehicleTuning tuning;
  tuning.suspensionStiffness = suspensionStiffness;
  tuning.suspensionRestLength = suspensionRestLength;
  tuning.frictionSlip = frictionSlip;
  tuning.rollInfluence = rollInfluence;
  tuning.wheelRadius = wheelRadius;
  std::vector<WheelPlacement> wheels;
  const Vec3 com = body_->centerOfMass;
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    const float x = (i % 2 == 0) ? -halfTrack : halfTrack;
    // Wheels are placed relative to the centre of mass, not the object's origin. Order is front
    // left, front right, rear left, rear right; fixedUpdate relies on it.
    wheels.push_back({Vec3(x, wheelHeight, front ? frontAxle : rearAxle) - com, /*steered=*/front});
  }
  vehicle_ = RaycastVehicle::create(*physics_, *body_, tuning, wheels);
  return vehicle_ != nullptr;
}

void CarController::readInputs(float& throttle, float& steer, float& brake) const {
  throttle = throttle_;
  steer = steer_;
  brake = brake_;
  if (!playerControlled) {
    if (throttle == 0 && brake == 0) brake = 1;  // nobody driving: hold still
    return;
  }
  // With no Input subsystem the setInputs values stay in use.
  if (const Input* input = engine().subsystem<Input>()) {
    throttle = std::clamp(input->axis(throttleAxis), -1.0f, 1.0f);
    steer = std::clamp(input->axis(steerAxis), -1.0f, 1.0f);
    brake = input->button(brakeButton) ? 1.0f : 0.0f;
  }
}

void CarController::fixedUpdate() {
  if (!ensureVehicle()) return;
  float throttle, steer, brake;
  readInputs(throttle, steer, brake);
  const float forwardSpeed = speed();
  // Pressing against the motion brakes first, then reverses once nearly stopped.
  if (throttle * forwardSpeed < 0 && std::abs(forwardSpeed) > 0.5f) {
    // At speed 10, throttle -0.6 becomes brake 0.6 with no drive; below 0.5 it passes through as
    // reverse.
    brake = std::max(brake, std::abs(throttle));
    throttle = 0;
  }
  // Only throttle that would add speed is cut, so slowing down still works above the limit.
  if (std::abs(forwardSpeed) > maxSpeed && throttle * forwardSpeed > 0) throttle = 0;
  const float engineForce = brake > 0 ? 0 : throttle * motorForce;
  // With this axle, a positive angle turns the front wheels towards +X (right).
  const float steering = glm::radians(maxSteerAngle) * steer;
  for (int i = 0; i < 4; ++i) {
    vehicle_->setWheel(i, i >= 2 ? engineForce / 2 : 0, brake * brakeForce / 4,
                       i < 2 ? steering : 0);
  }
  // A sleeping body would ignore the engine; at rest without drive it is left alone so that it can
  // sleep.
  if (engineForce != 0 || std::abs(forwardSpeed) > 0.01f) body_->wakeUp();
}

SKY_COMPONENT(engine::CarController)

}  // namespace engine
