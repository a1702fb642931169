#pragma once
// Lets two bodies turn about one shared axis through `anchor` (both in this
// object's own axes), optionally between angle limits. Also serves as a
// character joint for limbs and chains.

#include "platform/physics/Joint.h"

namespace engine {

class HingeJoint : public Joint {
 public:
  Vec3 anchor{0};
  Vec3 axis{1, 0, 0};
  bool useLimits = false;
  float minAngle = -45;  // degrees
  float maxAngle = 45;

  static void reflect(TypeBuilder<HingeJoint>& t) {
    t.inherit<Joint>()
        .field("anchor", &HingeJoint::anchor)
        .field("axis", &HingeJoint::axis)
        .field("useLimits", &HingeJoint::useLimits)
        .field("minAngle", &HingeJoint::minAngle)
        .field("maxAngle", &HingeJoint::maxAngle);
  }

 protected:
  std::unique_ptr<btTypedConstraint> makeConstraint(Rigidbody& a, Rigidbody* b) override;
};

}  // namespace engine
