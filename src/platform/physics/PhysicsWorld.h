#pragma once
// The Bullet objects behind Physics, and how collision objects are tagged and
// filtered. Internal to the physics library.

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerDispatcher.h"

namespace engine {

class Collider;
class Rigidbody;

// Collision groups: who may touch whom. Triggers never touch triggers, static
// geometry never touches static geometry or a trigger of its own, and a
// kinematic body touches only dynamic bodies and triggers.
namespace group {
inline constexpr int kStatic = 1 << 6;
inline constexpr int kDynamic = 1 << 7;
inline constexpr int kKinematic = 1 << 8;
inline constexpr int kTrigger = 1 << 9;       // a trigger with no rigid body
inline constexpr int kBodyTrigger = 1 << 10;  // a trigger moving with a rigid body
inline constexpr int kQuery = Physics::kQueryFilterGroup;
inline constexpr int kStaticMask = kDynamic | kBodyTrigger | kQuery;
inline constexpr int kDynamicMask =
    kStatic | kDynamic | kKinematic | kTrigger | kBodyTrigger | kQuery;
inline constexpr int kKinematicMask = kDynamic | kTrigger | kBodyTrigger | kQuery;
inline constexpr int kTriggerMask = kDynamic | kKinematic | kQuery;
inline constexpr int kBodyTriggerMask = kStatic | kDynamic | kKinematic | kQuery;
}  // namespace group

// The mask of a trigger riding on a body: what it notices.
inline int bodyTriggerMask(const Collider& trigger) {
  int mask = group::kBodyTriggerMask;
  if (!trigger.noticesStatic) mask &= ~group::kStatic;
  if (!trigger.noticesKinematic) mask &= ~group::kKinematic;
  return mask;
}

// What a Bullet collision object stands for (its user index says which pointer).
enum class ProxyKind : int { None = 0, Collider = 1, Body = 2 };

inline void tagProxy(btCollisionObject& o, Collider* c) {
  o.setUserIndex(static_cast<int>(ProxyKind::Collider));
  o.setUserPointer(c);
}
inline void tagProxy(btCollisionObject& o, Rigidbody* b) {
  o.setUserIndex(static_cast<int>(ProxyKind::Body));
  o.setUserPointer(b);
}
inline Collider* proxyCollider(const btCollisionObject* o) {
  return o && o->getUserIndex() == static_cast<int>(ProxyKind::Collider)
             ? static_cast<Collider*>(o->getUserPointer())
             : nullptr;
}
inline Rigidbody* proxyBody(const btCollisionObject* o) {
  return o && o->getUserIndex() == static_cast<int>(ProxyKind::Body)
             ? static_cast<Rigidbody*>(o->getUserPointer())
             : nullptr;
}
// The collider behind `o`; `partId` and `index` are Bullet's shape identifiers
// (for a compound body, -1 and the child index).
Collider* colliderOf(const btCollisionObject* o, int partId, int index);
// The rigid body a collision object moves with (the body itself, or a trigger's).
Rigidbody* owningBody(const btCollisionObject* o);

// Keeps a trigger from pairing with the body it rides on, and applies the
// groups above and the bodies' own collision groups and masks.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct PhysicsWorld {
  PhysicsWorld();
  ~PhysicsWorld();
  btDefaultCollisionConfiguration configuration;
  TriggerDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
};

}  // namespace engine
