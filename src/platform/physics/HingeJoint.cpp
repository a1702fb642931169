/*
 * Turns the anchor and axis, given in the joint object's axes, into world space once and then into
 * each body's own frame, so both sides start out agreeing on the same hinge line.
 */
#include "platform/physics/HingeJoint.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

std::unique_ptr<btTypedConstraint> HingeJoint::makeConstraint(Rigidbody& a, Rigidbody* b) {
  btRigidBody& ra = *a.bulletBody();
  // An axis of almost zero length cannot be normalized, so the hinge turns about kRight instead.
  const Vec3 unitAxis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : kRight;
  const btVector3 pivot = toBt(transform().transformPoint(anchor));
  const btVector3 worldAxis = toBt(glm::normalize(transform().transformDirection(unitAxis)));
  const btTransform& ta = ra.getWorldTransform();
  std::unique_ptr<btHingeConstraint> hinge;
  if (b) {
    btRigidBody& rb = *b->bulletBody();
    const btTransform& tb = rb.getWorldTransform();
    // The pivot is a point and needs the full inverse; the axis is a direction, for which the
    // transposed rotation is the inverse.
    hinge = std::make_unique<btHingeConstraint>(ra, rb, ta.inverse() * pivot, tb.inverse() * pivot,
                                                ta.getBasis().transpose() * worldAxis,
                                                tb.getBasis().transpose() * worldAxis);
  } else {
    hinge = std::make_unique<btHingeConstraint>(ra, ta.inverse() * pivot,
                                                ta.getBasis().transpose() * worldAxis);
  }
  // Bullet takes radians: the default -45 and 45 become about -0.785 and 0.785.
  if (useLimits) hinge->setLimit(glm::radians(minAngle), glm::radians(maxAngle));
  return hinge;
}

SKY_COMPONENT(engine::HingeJoint)

}  // namespace engine
