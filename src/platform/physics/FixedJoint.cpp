/*
 * Builds the constraint from the two bodies' current poses, so whatever offset they have when the
 * joint is made is the one it holds.
 */
#include "platform/physics/FixedJoint.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/Rigidbody.h"

namespace engine {

std::unique_ptr<btTypedConstraint> FixedJoint::makeConstraint(Rigidbody& a, Rigidbody* b) {
  btRigidBody& ra = *a.bulletBody();
  // Without a second body, Bullet's shared fixed body stands in for the world.
  btRigidBody& rb = b ? *b->bulletBody() : btTypedConstraint::getFixedBody();
  const btTransform frameInA = btTransform::getIdentity();
  // Keep B where it is relative to A now.
  const btTransform frameInB = rb.getWorldTransform().inverse() * ra.getWorldTransform();
  return std::make_unique<btFixedConstraint>(ra, rb, frameInA, frameInB);
}

SKY_COMPONENT(engine::FixedJoint)

}  // namespace engine
