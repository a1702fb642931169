#pragma once
// A body moved by the physics simulation (dynamic) or by its transform
// (kinematic). Its shape is every non-trigger collider on its object and on
// descendants that have no rigid body of their own. The field values may be
// changed at any time (also from scene files and the automation driver); they
// take effect at the next fixed step or query.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

class btCompoundShape;
class btDefaultMotionState;
class btRigidBody;
class btTransform;

namespace engine {

class Physics;
class Collider;

// How addForce and friends treat their vector.
enum class ForceMode {
  Force,           // newtons, applied over the next fixed step
  Acceleration,    // metres per second squared over the next fixed step, ignoring mass
  Impulse,         // newton-seconds, changes the velocity at once
  VelocityChange,  // metres per second, at once, ignoring mass
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1;             // kilograms, above 0
  float drag = 0;             // linear damping per second, 0..1
  float angularDrag = 0.05f;  // angular damping per second, 0..1
  bool useGravity = true;
  bool isKinematic = false;  // follows its transform instead of the simulation
  bool freezeRotation = false;
  Vec3 centerOfMass{0};  // in the object's own axes
  // Which bodies meet (layer-style bits): two bodies collide, and a body and a
  // trigger riding on another body notice each other, when each one's group
  // shares a bit with the other's mask. Static geometry and triggers without a
  // body are in group 1 and meet every group.
  int collisionGroup = 1;
  int collisionMask = -1;  // every group

  static void reflect(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .field("centerOfMass", &Rigidbody::centerOfMass)
        .field("collisionGroup", &Rigidbody::collisionGroup)
        .field("collisionMask", &Rigidbody::collisionMask)
        .op("setKinematic", &Rigidbody::setKinematic)
        .op("setUseGravity", &Rigidbody::setUseGravity)
        .op("setMass", &Rigidbody::setMass)
        .op("stop", &Rigidbody::stop);
  }

  // Setters that apply at once (the fields alone apply at the next step).
  void checkContent(std::vector<std::string>& problems) const override;

  void setKinematic(bool kinematic);
  void setUseGravity(bool gravity);
  void setMass(float kilograms);
  void setFreezeRotation(bool freeze);

  // Zero for a kinematic body or one not in the simulation.
  Vec3 velocity() const;
  Vec3 angularVelocity() const;  // radians per second
  // Ignored, with a warning, when not finite.
  void setVelocity(const Vec3& v);
  void setAngularVelocity(const Vec3& w);
  // Sets both velocities to zero.
  void stop();

  // Forces act on dynamic bodies only; a kinematic body ignores them.
  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  // A push away from `centre` that falls off linearly to nothing at `radius`;
  // `upwardsModifier` lowers the apparent centre to lift the body. The formula
  // is in docs/physics.md.
  void addExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // World position of the centre of mass.
  Vec3 worldCenterOfMass() const;
  bool isSleeping() const;
  void wakeUp();

  void onEnable() override;
  void onDisable() override;

  // --- used by Physics and the motion kits ------------------------------------
  // The Bullet body while the component is active; nullptr otherwise.
  btRigidBody* bulletBody() const { return body_.get(); }
  const std::vector<Collider*>& parts() const { return parts_; }
  // The collider of compound part `index` (Bullet's child index); nullptr when unknown.
  Collider* partCollider(int index) const;
  bool isDynamic() const { return body_ && !appliedKinematic_; }
  // Takes `c` out of the body's shape before its shape goes away.
  void detachPart(Collider& c);
  // The group and mask rule above, as last applied; `other` nullptr: static geometry.
  bool meets(const Rigidbody* other) const;
  // Linear velocity at the start of the last step (before contacts changed it).
  Vec3 preStepVelocity() const { return preStepVelocity_; }

 private:
  friend class Physics;
  void create(Physics& physics);
  void destroyBody();
  // Brings Bullet up to date: field changes, shape, pose (kinematic, or moved by hand).
  void syncBeforeStep(float dt);
  // Writes a dynamic body's pose to the transform; false if it had to be stopped.
  bool syncAfterStep(float worldBounds);
  void rebuildShape();
  bool usesPartShapeDirectly() const;
  void applySettings();
  void applyNow();
  void addToWorld();
  void removeFromWorld();
  void placeBody(const Vec3& position, const Quat& rotation);
  bool partPosesChanged() const;
  btTransform bodyPoseFromObject() const;
  void halt(const char* why);

  Physics* physics_ = nullptr;
  std::unique_ptr<btDefaultMotionState> motion_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> parts_;
  bool partsDirty_ = true;
  bool directShape_ = false;  // the body's shape is its one part's, not the compound
  bool inWorld_ = false;
  bool halted_ = false;  // stopped after leaving the world or going non-finite
  // Values last given to Bullet.
  float appliedMass_ = -1;
  float appliedDrag_ = -1;
  float appliedAngularDrag_ = -1;
  bool appliedGravity_ = true;
  bool appliedKinematic_ = false;
  bool appliedFreeze_ = false;
  Vec3 appliedCenterOfMass_{0};
  int appliedGroup_ = 1;
  int appliedMask_ = -1;
  // The transform pose the body last wrote or read, to notice moves by hand.
  Vec3 syncedPosition_{0};
  Quat syncedRotation_{1, 0, 0, 0};
  Vec3 preStepVelocity_{0};
  Vec3 preStepAngular_{0};
};

}  // namespace engine
