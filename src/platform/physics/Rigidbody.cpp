/*
 * Keeps a Bullet body in step with a scene object's transform and the component's public fields.
 * syncBeforeStep compares the fields with the copies last given to Bullet, rebuilds the shape if
 * needed and pushes a pose moved by hand into the body; syncAfterStep writes the simulated pose
 * back or calls halt. create must run before anything that uses body_, and destroyBody undoes it.
 * Changes to mass or shape only mark partsDirty_; rebuildShape does the work, with the body out of
 * the world while its shape is swapped.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ExplosionForce.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

btTransform colliderPose(const Collider& c) {
  return toBt(c.worldCenter(), c.transform().rotation());
}

// A quaternion and its negative are the same rotation, hence the absolute value of the dot
// product: q against -q gives -1, then 1, and 1 - 1 = 0 counts as equal. Positions are compared by
// squared length, so the tolerance is squared too.
bool samePose(const btTransform& a, const btTransform& b) {
  constexpr float kEpsilon = 1e-5f;
  return (a.getOrigin() - b.getOrigin()).length2() < kEpsilon * kEpsilon &&
         std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1) < kEpsilon;
}

// Farther than `bounds` from the origin on some axis.
bool outside(const Vec3& p, float bounds) {
  return std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}) > bounds;
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // The world is torn down without hooks; leave the simulation quietly.
  if (physics_) physics_->remove(*this);
}

void Rigidbody::onEnable() {
  Physics* physics = engine().subsystem<Physics>();
  if (!physics) {
    log().contentError(describe(), "no physics subsystem; the rigid body is idle");
    return;
  }
  // physics_ is set by create, not here. The destructor and onDisable take a non-null physics_ as
  // the sign that there is something to remove.
  physics->add(*this);
}

void Rigidbody::onDisable() {
  if (physics_) physics_->remove(*this);
}

void Rigidbody::create(Physics& physics) {
  // Set first because applySettings and rebuildShape read gravity and the world through it.
  physics_ = &physics;
  const btTransform pose = bodyPoseFromObject();
  motion_ = std::make_unique<btDefaultMotionState>(pose);
  compound_ = std::make_unique<btCompoundShape>();
  // The body keeps plain pointers to the motion state and the compound, so both exist before it.
  // Mass and inertia of 1 are placeholders that rebuildShape overwrites.
  btRigidBody::btRigidBodyConstructionInfo info(1, motion_.get(), compound_.get(),
                                                btVector3(1, 1, 1));
  body_ = std::make_unique<btRigidBody>(info);
  // Without this flag Bullet would give the body the world's gravity on entering the world,
  // undoing useGravity = false.
  body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  tagProxy(*body_, this);
  syncedPosition_ = transform().position();
  syncedRotation_ = transform().rotation();
  appliedMass_ = -1;  // force the first applySettings to write everything
  // Set in advance so that applySettings sees no change of mode; rebuildShape then sets up the
  // kinematic or dynamic state itself.
  appliedKinematic_ = isKinematic;
  halted_ = false;
  // Goes before rebuildShape, which uses mass as it stands and relies on the check made here.
  applySettings();
  rebuildShape();
  addToWorld();
}

void Rigidbody::destroyBody() {
  // Leaving the world needs physics_ and body_, so it comes first. The body goes before the shape
  // and motion state it points to.
  removeFromWorld();
  body_.reset();
  compound_.reset();
  motion_.reset();
  parts_.clear();
  physics_ = nullptr;
}

void Rigidbody::addToWorld() {
  // Repeated calls do nothing, and a halted body stays out until halted_ is cleared. The groups
  // follow appliedKinematic_ rather than the field, so they match the flags Bullet was last given.
  if (inWorld_ || !body_ || halted_) return;
  const bool kinematic = appliedKinematic_;
  physics_->dynamicsWorld().addRigidBody(body_.get(),
                                         kinematic ? group::kKinematic : group::kDynamic,
                                         kinematic ? group::kKinematicMask : group::kDynamicMask);
  inWorld_ = true;
}

void Rigidbody::removeFromWorld() {
  if (!inWorld_) return;
  physics_->dynamicsWorld().removeRigidBody(body_.get());
  inWorld_ = false;
}

// Bullet turns a body about its own origin, so that origin is put at the centre of mass. An
// unrotated, unscaled object at (0, 2, 0) with centerOfMass (0, -0.5, 0) has its body at (0, 1.5,
// 0).
btTransform Rigidbody::bodyPoseFromObject() const {
  return toBt(transform().transformPoint(centerOfMass), transform().rotation());
}

// Takes the pose of the centre of mass, not of the object. All three copies are written because
// Bullet interpolates from its own one and would otherwise bring back the old place. Velocities
// are left alone.
void Rigidbody::placeBody(const Vec3& position, const Quat& rotation) {
  const btTransform pose = toBt(position, rotation);
  body_->setWorldTransform(pose);
  body_->setInterpolationWorldTransform(pose);
  motion_->setWorldTransform(pose);
  // Queries before the next step find the body where it now is.
  if (inWorld_) physics_->dynamicsWorld().updateSingleAabb(body_.get());
}

// Compares each setting with its applied copy and writes only what differs. Mass, kinematic state
// and centre of mass take full effect in rebuildShape, so a caller that needs them at once must
// run it afterwards, as applyNow does.
void Rigidbody::applySettings() {
  bool rebuild = false;
  if (mass != appliedMass_) {
    // Written as a negated test so that NaN fails it too. A mass of -3 set on a body of 5 goes
    // back to 5; on a newly created body, where appliedMass_ is -1, it becomes 1.
    if (!(std::isfinite(mass) && mass > 0)) {
      log().contentError(describe(), fmt::format("field \"mass\": must be above 0, got {}", mass));
      mass = appliedMass_ > 0 ? appliedMass_ : 1;
    }
    appliedMass_ = mass;
    rebuild = true;
  }
  if (isKinematic != appliedKinematic_) {
    appliedKinematic_ = isKinematic;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    if (!isKinematic) {
      // Start simulating from wherever the transform put the body.
      const btTransform pose = bodyPoseFromObject();
      placeBody(toVec3(pose.getOrigin()), toQuat(pose.getRotation()));
      syncedPosition_ = transform().position();
      syncedRotation_ = transform().rotation();
    }
    // A change of mode gives a halted body a new start: rebuildShape adds it back once this is
    // false.
    halted_ = false;
    rebuild = true;
  }
  if (centerOfMass != appliedCenterOfMass_) {
    appliedCenterOfMass_ = centerOfMass;
    rebuild = true;
  }
  if (drag != appliedDrag_ || angularDrag != appliedAngularDrag_) {
    appliedDrag_ = drag;
    appliedAngularDrag_ = angularDrag;
    // Only the value given to Bullet is clamped, the field keeps its own: a drag of 3 damps like
    // 1.
    body_->setDamping(std::clamp(drag, 0.0f, 1.0f), std::clamp(angularDrag, 0.0f, 1.0f));
  }
  if (freezeRotation != appliedFreeze_) {
    appliedFreeze_ = freezeRotation;
    // A zero factor stops torques and contacts from adding spin but leaves the spin already there,
    // which is cleared separately.
    body_->setAngularFactor(freezeRotation ? 0 : 1);
    if (freezeRotation) body_->setAngularVelocity(btVector3(0, 0, 0));
  }
  if (useGravity != appliedGravity_) {
    appliedGravity_ = useGravity;
    body_->setGravity(useGravity ? toBt(physics_->gravity()) : btVector3(0, 0, 0));
    // A sleeping body would not respond to the new gravity until something else woke it.
    body_->activate(true);
  }
  if (collisionGroup != appliedGroup_ || collisionMask != appliedMask_) {
    appliedGroup_ = collisionGroup;
    appliedMask_ = collisionMask;
    // Bullet keeps the pairs it has found: leave and re-enter the world (with
    // the triggers riding on the body) so that pairs are filtered afresh.
    physics_->refilter(*this);
    rebuild = true;
  }
  if (rebuild) partsDirty_ = true;
}

// The test must hold both ways. A body with group 2 and mask 1 meets static geometry: 2 & -1 and 1
// & 1 are both non-zero. With mask 4 it does not, as 1 & 4 is 0.
bool Rigidbody::meets(const Rigidbody* other) const {
  constexpr int kStaticGroup = 1, kStaticMask = -1;
  const int group = other ? other->appliedGroup_ : kStaticGroup;
  const int mask = other ? other->appliedMask_ : kStaticMask;
  return (appliedGroup_ & mask) != 0 && (group & appliedMask_) != 0;
}

bool Rigidbody::usesPartShapeDirectly() const {
  // Bullet sweeps only convex shapes for continuous collision, so a body made of
  // one convex collider centred on the centre of mass uses that shape as it is.
  if (appliedKinematic_ || parts_.size() != 1) return false;
  const Collider& c = *parts_.front();
  // On another object, or with another centre, the shape would need an offset from the body's
  // origin, which only the compound can hold.
  return c.shape() && c.shape()->isConvex() && &c.object() == &object() && c.center == centerOfMass;
}

void Rigidbody::detachPart(Collider& c) {
  // Remembered so that a body that was already out, such as a halted one, is not put in.
  const bool wasIn = inWorld_;
  removeFromWorld();  // Bullet caches contact algorithms per shape: leave while it changes
  if (c.shape()) compound_->removeChildShape(c.shape());
  // The body may be using this collider's shape directly and must let go of it before it is
  // destroyed. The compound can take over because rebuildShape fills it even in the direct case.
  body_->setCollisionShape(compound_.get());
  directShape_ = false;
  std::erase(parts_, &c);
  // Bullet moves the last child into the freed slot, so child indices may no longer follow parts_
  // until the next rebuild.
  partsDirty_ = true;
  if (wasIn) addToWorld();
}

void Rigidbody::rebuildShape() {
  removeFromWorld();
  // Child poses are relative to the centre of mass. Without rotation, a body at x = 10 and a
  // collider at x = 12 give a child at x = 2.
  const btTransform toBody = bodyPoseFromObject().inverse();
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts_.size()));
  for (Collider* c : parts_)
    if (c->shape()) compound->addChildShape(toBody * colliderPose(*c), c->shape());
  directShape_ = usesPartShapeDirectly();
  // The body is switched to its new shape before the old compound is freed by the move below.
  body_->setCollisionShape(directShape_ ? parts_.front()->shape() : compound.get());
  compound_ = std::move(compound);

  int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (appliedKinematic_) {
    body_->setMassProps(0, btVector3(0, 0, 0));
    // Bullet treats a massless body as static unless told otherwise.
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    // A kinematic body that fell asleep would stop passing its motion on to the bodies it touches.
    body_->forceActivationState(DISABLE_DEACTIVATION);
    body_->setCcdMotionThreshold(0);
  } else {
    // A solid ball has inertia 0.4 * m * r * r; with r = 0.5 that is 0.1 * m, so 10 kg gives 1.
    btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a 1 m ball when shapeless
    if (compound_->getNumChildShapes() > 0)
      body_->getCollisionShape()->calculateLocalInertia(mass, inertia);
    body_->setMassProps(mass, inertia);
    body_->setCollisionFlags(flags);
    // Forced, because Bullet ignores an ordinary state change while DISABLE_DEACTIVATION is set,
    // as it is after a kinematic spell.
    body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
    // Continuous collision for anything moving more than a third of its size per step.
    btVector3 lo, hi;
    body_->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = hi - lo;
    // A box of 1 x 0.3 x 2 gives 0.3, hence a threshold of 0.1 and a swept radius of 0.12. The
    // floor of 0.01 keeps the threshold above zero, which would switch continuous collision off.
    const float smallest = std::max(0.01f, std::min({extent.x(), extent.y(), extent.z()}));
    body_->setCcdMotionThreshold(smallest / 3);
    body_->setCcdSweptSphereRadius(smallest * 0.4f);
  }
  body_->updateInertiaTensor();
  // Bullet stores gravity as a force, acceleration times mass, so it is set again after the mass:
  // 10 m/s² on 2 kg is stored as 20. A massless body ignores the call.
  body_->setGravity(useGravity ? toBt(physics_->gravity()) : btVector3(0, 0, 0));
  partsDirty_ = false;
  if (!halted_) addToWorld();
}

// Notices descendants that moved relative to the body. Colliders on the body's own object travel
// with it and are not compared. The child counter skips parts without a shape, just as
// rebuildShape does, so both walk the same order.
bool Rigidbody::partPosesChanged() const {
  if (directShape_) return false;
  const int n = compound_->getNumChildShapes();
  if (n == 0) return false;
  const btTransform toBody = bodyPoseFromObject().inverse();
  int child = 0;
  for (Collider* c : parts_) {
    if (!c->shape()) continue;
    if (child >= n) return true;
    if (&c->object() != &object() &&
        !samePose(compound_->getChildTransform(child), toBody * colliderPose(*c)))
      return true;
    ++child;
  }
  return false;
}

// Settings go first because they may mark the parts dirty, and the shape is settled before the
// pose is compared.
void Rigidbody::syncBeforeStep(float) {
  applySettings();
  if (partsDirty_ || partPosesChanged()) rebuildShape();
  const Vec3 position = transform().position();
  const Quat rotation = transform().rotation();
  if (appliedKinematic_) {
    const btTransform pose = bodyPoseFromObject();
    // A non-finite pose never reaches Bullet; the body stays at its last one.
    if (!isFinite(position) || !isFinite(rotation)) return;
    motion_->setWorldTransform(pose);  // Bullet derives the kinematic velocity from it
    body_->setWorldTransform(pose);
    return;
  }
  // Any exact difference from the last synced pose counts as a move by hand. The body is then
  // teleported, keeps its velocity and, if halted, re-enters the world.
  if (position != syncedPosition_ || rotation != syncedRotation_) {
    if (!isFinite(position) || !isFinite(rotation)) {
      log().warning("{}: moved to a non-finite pose; put back", describe());
      transform().setPosition(syncedPosition_);
      transform().setRotation(syncedRotation_);
    } else {
      const btTransform pose = bodyPoseFromObject();
      placeBody(toVec3(pose.getOrigin()), toQuat(pose.getRotation()));
      body_->activate(true);
      if (halted_) {
        halted_ = false;
        addToWorld();
      }
    }
    syncedPosition_ = transform().position();
    syncedRotation_ = transform().rotation();
  }
  preStepVelocity_ = toVec3(body_->getLinearVelocity());
  preStepAngular_ = toVec3(body_->getAngularVelocity());
}

bool Rigidbody::syncAfterStep(float worldBounds) {
  if (appliedKinematic_ || !inWorld_) return true;
  const btTransform& pose = body_->getWorldTransform();
  const Vec3 p = toVec3(pose.getOrigin());
  const Quat q = toQuat(pose.getRotation());
  // Checked before the transform is written, so a bad value does not spread to the scene.
  // Velocities count too, since they would spoil the pose in the next step.
  if (!isFinite(p) || !isFinite(q) || !isFinite(velocity()) || !isFinite(angularVelocity())) {
    halt("its state became non-finite");
    return false;
  }
  Transform& t = transform();
  // The object itself too: a centre of mass far off its object keeps the body inside while
  // carrying the object (and whatever rides on it) out.
  const Vec3 origin = p - q * (centerOfMass * t.lossyScale());
  if (outside(p, worldBounds) || outside(origin, worldBounds)) {
    halt("it left the world's bounds");
    return false;
  }
  t.setRotation(q);
  // This undoes bodyPoseFromObject: with centerOfMass (0, -0.5, 0), scale 2 and no rotation, a
  // body at (0, 4, 0) puts the object at (0, 5, 0).
  t.setPosition(origin);
  // Read back instead of copying origin and q: any rounding in the transform would otherwise look
  // like a move by hand before the next step.
  syncedPosition_ = t.position();
  syncedRotation_ = t.rotation();
  return true;
}

void Rigidbody::halt(const char* why) {
  // Back to where the last sound step left it, at rest, and on with the simulation; only a
  // body that never had a sound place (it was put outside) is taken out.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->clearForces();
  const Vec3 p = syncedPosition_;
  const float bounds = physics_ ? physics_->worldBounds() : Physics::kDefaultWorldBounds;
  // The synced pose is the object's last accepted one. It is checked again because create and
  // syncBeforeStep record it without testing the bounds.
  if (isFinite(p) && isFinite(syncedRotation_) && !outside(p, bounds)) {
    transform().setPosition(p);
    transform().setRotation(syncedRotation_);
    const btTransform pose = bodyPoseFromObject();
    placeBody(toVec3(pose.getOrigin()), toQuat(pose.getRotation()));
    body_->activate(true);
    log().warning("{}: {}; brought back to its last valid place ({:.1f}, {:.1f}, {:.1f})",
                  describe(), why, p.x, p.y, p.z);
    return;
  }
  log().warning("{}: stopped because {}", describe(), why);
  removeFromWorld();
  // Keeps addToWorld from letting the body back in. wakeUp, a finite move by hand or a change of
  // kinematic mode clears it.
  halted_ = true;
  const btTransform pose = bodyPoseFromObject();
  placeBody(toVec3(pose.getOrigin()), toQuat(pose.getRotation()));
}

// Bullet numbers only the parts that have a shape. With parts A (no shape), B and C, index 1 is C.
// A negative or too large index gives nullptr.
Collider* Rigidbody::partCollider(int index) const {
  int child = 0;
  for (Collider* c : parts_) {
    if (!c->shape()) continue;
    if (child == index) return c;
    ++child;
  }
  return nullptr;
}

// --- settings ---------------------------------------------------------------

void Rigidbody::applyNow() {
  // Mass and kinematic changes need the rebuild to take effect. Gravity and frozen rotation are
  // written by applySettings itself, so their setters stop there.
  applySettings();
  if (partsDirty_) rebuildShape();
}

void Rigidbody::setKinematic(bool kinematic) {
  isKinematic = kinematic;
  if (body_) applyNow();
}

void Rigidbody::setUseGravity(bool gravity) {
  useGravity = gravity;
  if (body_) applySettings();
}

void Rigidbody::setMass(float kilograms) {
  mass = kilograms;
  if (body_) applyNow();
}

void Rigidbody::setFreezeRotation(bool freeze) {
  freezeRotation = freeze;
  if (body_) applySettings();
}

// --- motion -----------------------------------------------------------------

Vec3 Rigidbody::velocity() const {
  return isDynamic() && inWorld_ ? toVec3(body_->getLinearVelocity()) : Vec3(0);
}

Vec3 Rigidbody::angularVelocity() const {
  return isDynamic() && inWorld_ ? toVec3(body_->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::wakeUp() {
  if (!isDynamic()) return;
  // A halted body gets another try; if it is still out of bounds, the next syncAfterStep halts it
  // again.
  if (halted_) {
    halted_ = false;
    addToWorld();
  }
  body_->activate(true);
}

bool Rigidbody::isSleeping() const {
  return isDynamic() && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::setVelocity(const Vec3& v) {
  if (!isFinite(v)) {
    log().warning("{}: refused a non-finite velocity", describe());
    return;
  }
  if (!isDynamic()) return;
  // Bullet does not move a sleeping body, so it is woken before the velocity is set.
  wakeUp();
  body_->setLinearVelocity(toBt(v));
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  if (!isFinite(w)) {
    log().warning("{}: refused a non-finite angular velocity", describe());
    return;
  }
  // Setting a velocity bypasses the zero angular factor, so a frozen body has to be refused here.
  if (!isDynamic() || freezeRotation) return;
  wakeUp();
  body_->setAngularVelocity(toBt(w));
}

void Rigidbody::stop() {
  if (!isDynamic()) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  // Acting at the centre of mass gives a zero offset and therefore no spin.
  addForceAtPosition(force, worldCenterOfMass(), mode);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (!isFinite(force) || !isFinite(worldPoint)) {
    log().warning("{}: refused a non-finite force", describe());
    return;
  }
  if (!isDynamic()) return;
  wakeUp();
  // Bullet expects the point relative to the centre of mass, in world axes.
  const btVector3 offset = toBt(worldPoint) - body_->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      body_->applyForce(toBt(force), offset);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by mass again, so multiplying here cancels it out: 3 m/s² on 4 kg is
      // applied as 12 N. VelocityChange does the same with an impulse.
      body_->applyForce(toBt(force * mass), offset);
      break;
    case ForceMode::Impulse:
      body_->applyImpulse(toBt(force), offset);
      break;
    case ForceMode::VelocityChange:
      body_->applyImpulse(toBt(force * mass), offset);
      break;
  }
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
  if (!isFinite(torque)) {
    log().warning("{}: refused a non-finite torque", describe());
    return;
  }
  if (!isDynamic()) return;
  wakeUp();
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(toBt(torque));
      break;
    case ForceMode::Acceleration:
      // Torque is inertia times angular acceleration. Bullet holds the inverse world tensor, so it
      // is inverted back.
      body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * toBt(torque));
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(toBt(torque));
      break;
    case ForceMode::VelocityChange:
      body_->applyTorqueImpulse(body_->getInvInertiaTensorWorld().inverse() * toBt(torque));
      break;
  }
}

void Rigidbody::addExplosionForce(float force, const Vec3& centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
  const Vec3 push = explosionForce(force, centre, radius, upwardsModifier, worldCenterOfMass());
  // A zero push is dropped because addForce would wake the body for nothing.
  if (push != Vec3(0)) addForce(push, mode);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  // A simulated body answers from Bullet, which can be ahead of the transform until syncAfterStep;
  // otherwise the transform decides.
  if (body_ && inWorld_ && isDynamic()) return toVec3(body_->getCenterOfMassPosition());
  return transform().transformPoint(centerOfMass);
}

SKY_COMPONENT(engine::Rigidbody)

void Rigidbody::checkContent(std::vector<std::string>& problems) const {
  if (getComponent<Rigidbody>() != this) problems.push_back("the object already has a Rigidbody");
  // The negated test reports NaN as well as zero and negative values.
  if (!(mass > 0)) problems.push_back(fmt::format("field \"mass\": {} is not above 0", mass));
}

}  // namespace engine
