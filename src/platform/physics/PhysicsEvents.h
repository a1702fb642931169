#pragma once
// The bookkeeping behind Physics notifications. Internal to the physics library.

#include <vector>

#include "platform/core/Contacts.h"
#include "platform/core/Handle.h"
#include "platform/physics/Physics.h"

namespace engine {

// Two colliders touching after a step; `a` has the lower serial.
struct Physics::PairRecord {
  uint64_t serialA = 0;
  uint64_t serialB = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool trigger = false;
  int firstContact = 0;  // into the step's contact list; normals point from b to a
  int contactCount = 0;
  Vec3 velocityA{0};  // of each side's body before the step
  Vec3 velocityB{0};

  bool sameKey(const PairRecord& o) const { return serialA == o.serialA && serialB == o.serialB; }
  bool operator<(const PairRecord& o) const {
    return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
  }
};

enum class PhysicsEventKind {
  CollisionEnter,
  CollisionExit,
  TriggerEnter,
  TriggerStay,
  TriggerExit,
  BodyRecovered,
  JointBreak
};

struct Physics::PendingEvent {
  PhysicsEventKind kind;
  Ref<SceneObject> receiver;
  Ref<SceneObject> other;
  Ref<Component> otherCollider;
  Ref<Component> otherBody;
  std::vector<ContactPoint> contacts;
  Vec3 relativeVelocity{0};
  float force = 0;
  Ref<Component> destroyAfter;  // a broken joint
};

}  // namespace engine
