#pragma once
// Base of the joints: ties the rigid body on this object to `connectedBody`
// (or to its current place in the world when none is set). With a
// `breakForce` above 0 the joint breaks when holding the bodies together
// takes more than that force: onJointBreak(force) goes to this object's
// components after the step, and the joint component is destroyed.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Rigidbody.h"

class btTypedConstraint;

namespace engine {

class Physics;

class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  Ref<Rigidbody> connectedBody;
  float breakForce = 0;  // newtons; 0 or less: never breaks

  static void reflect(TypeBuilder<Joint>& t) {
    t.field("connectedBody", &Joint::connectedBody).field("breakForce", &Joint::breakForce);
  }

  bool broken() const { return broken_; }
  // True while the constraint ties `body` (either side).
  bool connects(const Rigidbody& body) const { return bodyA_ == &body || bodyB_ == &body; }

  void onEnable() override;
  void onDisable() override;
  void checkContent(std::vector<std::string>& problems) const override;

  // --- used by Physics -------------------------------------------------------
  btTypedConstraint* constraint() const { return constraint_.get(); }
  // Creates the constraint when both bodies are in the simulation; true if it exists.
  // `bodiesRevision` counts the bodies entering and leaving the simulation: a joint
  // that could not form looks again only once it or `connectedBody` changed.
  bool ensureConstraint(uint64_t bodiesRevision);
  // Keeps the dynamic side awake while the other side is a kinematic body: Bullet
  // would let it sleep through the kinematic body's motion and never pull it along.
  void wakeNextToKinematic();
  // Removes the constraint from the world (the bodies are going away).
  void dropConstraint();
  // The constraint broke in the last step: forget it. Returns the force reported.
  float markBroken();

 protected:
  // The Bullet constraint between `a` and `b` (b may be nullptr: the world).
  virtual std::unique_ptr<btTypedConstraint> makeConstraint(Rigidbody& a, Rigidbody* b) = 0;

 private:
  Physics* physics_ = nullptr;
  std::unique_ptr<btTypedConstraint> constraint_;
  Rigidbody* bodyA_ = nullptr;
  Rigidbody* bodyB_ = nullptr;
  bool broken_ = false;
  bool reportedMissingBody_ = false;
  uint64_t triedRevision_ = ~0ull;  // bodies' revision at the last failed try
  HandleId triedConnected_{};
};

}  // namespace engine
