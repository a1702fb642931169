#include "platform/physics/Joint.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Joint::Joint() = default;

Joint::~Joint() {
  if (physics_) physics_->remove(*this);
}

void Joint::onEnable() {
  physics_ = engine().subsystem<Physics>();
  if (!physics_) {
    log().contentError(describe(), "no physics subsystem; the joint is idle");
    return;
  }
  physics_->add(*this);
}

void Joint::checkContent(std::vector<std::string>& problems) const {
  // The first test matters: with no connectedBody and no Rigidbody here, both sides would be null
  // and compare equal.
  if (connectedBody && connectedBody.get() == getComponent<Rigidbody>())
    problems.push_back("field \"connectedBody\": cannot join a body to itself");
}

void Joint::onDisable() {
  if (physics_) physics_->remove(*this);
  physics_ = nullptr;
}

bool Joint::ensureConstraint(uint64_t bodiesRevision) {
  if (constraint_) return true;
  if (broken_) return false;
  // The limbs of a crowd's animated characters wait out of the simulation for
  // minutes: looking up their bodies every step would cost more than they do.
  if (bodiesRevision == triedRevision_ && connectedBody.id() == triedConnected_) return false;
  triedRevision_ = bodiesRevision;
  triedConnected_ = connectedBody.id();
  Rigidbody* a = getComponent<Rigidbody>();
  if (!a) {
    if (!reportedMissingBody_)
      log().contentError(describe(), "needs a Rigidbody on the same object; the joint is idle");
    reportedMissingBody_ = true;
    return false;
  }
  Rigidbody* b = connectedBody.get();
  if (!a->bulletBody() || (b && !b->bulletBody())) return false;  // waiting for both to be active
  if (b == a) {
    if (!reportedMissingBody_)
      log().contentError(describe(), "field \"connectedBody\": cannot join a body to itself");
    reportedMissingBody_ = true;
    return false;
  }
  constraint_ = makeConstraint(*a, b);
  if (breakForce > 0) constraint_->setBreakingImpulseThreshold(breakForce * physics_->lastStep());
  physics_->dynamicsWorld().addConstraint(constraint_.get(), true);
  bodyA_ = a;
  bodyB_ = b;
  a->wakeUp();
  if (b) b->wakeUp();
  return true;
}

void Joint::wakeNextToKinematic() {
  if (!constraint_ || !bodyB_ || bodyA_->isDynamic() == bodyB_->isDynamic()) return;
  (bodyA_->isDynamic() ? bodyA_ : bodyB_)->wakeUp();
}

void Joint::dropConstraint() {
  if (!constraint_) return;
  if (physics_) physics_->dynamicsWorld().removeConstraint(constraint_.get());
  constraint_.reset();
  bodyA_ = bodyB_ = nullptr;
  triedRevision_ = ~0ull;
}

float Joint::markBroken() {
  // The solver caps each row of the joint at the threshold and breaks it there,
  // so the force that broke it is the break force.
  const float force = std::abs(constraint_->getAppliedImpulse()) / physics_->lastStep();
  // The impulse has to be read before this, which frees the constraint.
  dropConstraint();
  broken_ = true;
  return std::max(force, breakForce);
}

}  // namespace engine
