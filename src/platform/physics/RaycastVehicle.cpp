/*
 * Builds a Bullet raycast vehicle around an existing rigid body and registers it with Physics as
 * an action. During a step Bullet asks the custom raycaster for the ground under each wheel, then
 * applies suspension, drive and brake forces to the chassis. The wrapper keeps plain pointers to
 * the physics object and the chassis body, so the physics object must outlive it, and drives()
 * tells whether the chassis is still the one it was built on.
 */
#include "platform/physics/RaycastVehicle.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"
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
        // The collision masks admit queries through this group, so the ray must carry it to pass
        // the base class's group test.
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
    // Bullet takes a non-null result as a hit. The cast only drops const to fit the interface.
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
  }

 private:
  btCollisionWorld& world_;
  const btCollisionObject& chassis_;
};

}  // namespace

// Members are destroyed in reverse order, so the vehicle goes before the raycaster it points to.
struct RaycastVehicle::Parts {
  Physics* physics = nullptr;
  const btRigidBody* chassis = nullptr;
  std::unique_ptr<GroundRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
};

RaycastVehicle::RaycastVehicle(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

RaycastVehicle::~RaycastVehicle() {
  // The action must leave the physics world before parts_ frees the vehicle.
  parts_->physics->removeAction(*parts_->vehicle);
}

std::unique_ptr<RaycastVehicle> RaycastVehicle::create(Physics& physics, Rigidbody& chassis,
                                                       const VehicleTuning& tuning,
                                                       const std::vector<WheelPlacement>& wheels) {
  btRigidBody* body = chassis.bulletBody();
  if (!body || !chassis.isDynamic()) return nullptr;
  auto parts = std::make_unique<Parts>();
  parts->physics = &physics;
  parts->chassis = body;
  parts->raycaster = std::make_unique<GroundRaycaster>(physics.dynamicsWorld(), *body);
  btRaycastVehicle::btVehicleTuning t;
  t.m_suspensionStiffness = tuning.suspensionStiffness;
  // Critical damping is 2 * sqrt(stiffness); compression uses 0.3 of it and rebound 0.5. A
  // stiffness of 30 gives about 3.29 and 5.48.
  t.m_suspensionCompression = 0.3f * 2 * std::sqrt(tuning.suspensionStiffness);
  t.m_suspensionDamping = 0.5f * 2 * std::sqrt(tuning.suspensionStiffness);
  t.m_frictionSlip = tuning.frictionSlip;
  parts->vehicle = std::make_unique<btRaycastVehicle>(t, body, parts->raycaster.get());
  parts->vehicle->setCoordinateSystem(0, 1, 2);  // right X, up Y, forward Z
  // Up crossed with this axle gives +Z, the forward axis chosen above; a flipped axle would
  // reverse the drive direction.
  const btVector3 down(0, -1, 0), axle(-1, 0, 0);
  for (const WheelPlacement& w : wheels) {
    btWheelInfo& info =
        parts->vehicle->addWheel(toBt(w.connection), down, axle, tuning.suspensionRestLength,
                                 tuning.wheelRadius, t, w.steered);
    info.m_rollInfluence = tuning.rollInfluence;
  }
  physics.addAction(*parts->vehicle, chassis);
  return std::unique_ptr<RaycastVehicle>(new RaycastVehicle(std::move(parts)));
}

bool RaycastVehicle::drives(const Rigidbody& chassis) const {
  // The pointer comparison catches a body that was made again, the second test a vehicle whose
  // action has been dropped.
  return chassis.bulletBody() == parts_->chassis && parts_->physics->actionActive(*parts_->vehicle);
}

float RaycastVehicle::speed() const {
  // Bullet reports km/h: 36 becomes 10 m/s.
  return parts_->vehicle->getCurrentSpeedKmHour() / 3.6f;
}

int RaycastVehicle::wheelCount() const {
  return parts_->vehicle->getNumWheels();
}

void RaycastVehicle::setWheel(int wheel, float engineForce, float brakeForce, float steering) {
  if (wheel < 0 || wheel >= wheelCount()) return;
  parts_->vehicle->applyEngineForce(engineForce, wheel);
  parts_->vehicle->setBrake(brakeForce, wheel);
  parts_->vehicle->setSteeringValue(steering, wheel);
}

}  // namespace engine
