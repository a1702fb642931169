#include "platform/kits/CarController.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

// Wheel rays hit solid geometry only: not triggers, not the car itself.
class GroundRaycaster : public btVehicleRaycaster {
 public:
  GroundRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
      : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& a, const btVector3& b, const btCollisionObject& self)
          : ClosestRayResultCallback(a, b), self(self) {
        m_collisionFilterGroup = Physics::kQueryFilterGroup;
      }
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != &self && o->hasContactResponse() &&
               ClosestRayResultCallback::needsCollision(proxy);
      }
      const btCollisionObject& self;
    } callback(from, to, chassis_);
    world_.rayTest(from, to, callback);
    if (!callback.hasHit()) return nullptr;
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
  }

 private:
  btCollisionWorld& world_;
  const btCollisionObject& chassis_;
};

}  // namespace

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
  throttle_ = std::clamp(std::isfinite(throttle) ? throttle : 0.0f, -1.0f, 1.0f);
  steer_ = std::clamp(std::isfinite(steer) ? steer : 0.0f, -1.0f, 1.0f);
  brake_ = std::clamp(std::isfinite(brake) ? brake : 0.0f, 0.0f, 1.0f);
}

float CarController::speed() const {
  return vehicle_ ? vehicle_->getCurrentSpeedKmHour() / 3.6f : 0;
}

void CarController::dropVehicle() {
  if (vehicle_ && physics_) physics_->removeAction(*vehicle_);
  vehicle_.reset();
  raycaster_.reset();
  builtFor_ = nullptr;
}

bool CarController::ensureVehicle() {
  if (!physics_) return false;
  body_ = getComponent<Rigidbody>();
  if (!body_) {
    if (!reported_)
      log().contentError(describe(), "needs a Rigidbody on the same object; the car is idle");
    reported_ = true;
    dropVehicle();
    return false;
  }
  btRigidBody* chassis = body_->bulletBody();
  if (!chassis || !body_->isDynamic()) {  // kinematic while something else moves it
    dropVehicle();
    return false;
  }
  if (vehicle_ && (builtFor_ != chassis || !physics_->actionActive(*vehicle_))) dropVehicle();
  if (vehicle_) return true;

  raycaster_ = std::make_unique<GroundRaycaster>(physics_->dynamicsWorld(), *chassis);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = suspensionStiffness;
  tuning.m_suspensionCompression = 0.3f * 2 * std::sqrt(suspensionStiffness);
  tuning.m_suspensionDamping = 0.5f * 2 * std::sqrt(suspensionStiffness);
  tuning.m_frictionSlip = frictionSlip;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);  // right X, up Y, forward Z
  const btVector3 down(0, -1, 0), axle(-1, 0, 0);
  const Vec3 com = body_->centerOfMass;
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    const float x = (i % 2 == 0) ? -halfTrack : halfTrack;
    const btVector3 at(x - com.x, wheelHeight - com.y, (front ? frontAxle : rearAxle) - com.z);
    btWheelInfo& w =
        vehicle_->addWheel(at, down, axle, suspensionRestLength, wheelRadius, tuning, front);
    w.m_rollInfluence = rollInfluence;
  }
  physics_->addAction(*vehicle_, *body_);
  builtFor_ = chassis;
  return true;
}

void CarController::readInputs(float& throttle, float& steer, float& brake) const {
  throttle = throttle_;
  steer = steer_;
  brake = brake_;
  if (!playerControlled) {
    if (throttle == 0 && brake == 0) brake = 1;  // nobody driving: hold still
    return;
  }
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
    brake = std::max(brake, std::abs(throttle));
    throttle = 0;
  }
  if (std::abs(forwardSpeed) > maxSpeed && throttle * forwardSpeed > 0) throttle = 0;
  const float engineForce = brake > 0 ? 0 : throttle * motorForce;
  // With this axle, a positive angle turns the front wheels towards +X (right).
  const float steering = glm::radians(maxSteerAngle) * steer;
  for (int i = 0; i < 4; ++i) {
    vehicle_->setBrake(brake * brakeForce / 4, i);
    vehicle_->applyEngineForce(i >= 2 ? engineForce / 2 : 0, i);
    if (i < 2) vehicle_->setSteeringValue(steering, i);
  }
  if (engineForce != 0 || std::abs(forwardSpeed) > 0.01f) body_->wakeUp();
}

SKY_COMPONENT(engine::CarController)

}  // namespace engine
