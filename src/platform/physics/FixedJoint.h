#pragma once
// Holds two bodies in their relative pose at the time the joint is made.

#include "platform/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
 public:
  static void reflect(TypeBuilder<FixedJoint>& t) { t.inherit<Joint>(); }

 protected:
  std::unique_ptr<btTypedConstraint> makeConstraint(Rigidbody& a, Rigidbody* b) override;
};

}  // namespace engine
