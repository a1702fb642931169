#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

PhysicsWorld::PhysicsWorld() {
  world.setGravity(btVector3(0, 0, 0));  // each body carries its own gravity
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Static geometry asleep keeps its bounds; we refresh them when it moves.
  world.setForceUpdateAllAabbs(false);
  // A moving proxy's box in the broadphase tree reaches half its size ahead along its motion,
  // so a walker or car is re-fitted (and tested against the tree) every few steps rather than
  // every step. A fatter box only lets a pair through to the exact tests a little earlier.
  broadphase.setVelocityPrediction(0.5f);
}

PhysicsWorld::~PhysicsWorld() = default;

Collider* colliderOf(const btCollisionObject* o, int partId, int index) {
  if (Collider* c = proxyCollider(o)) return c;
  Rigidbody* body = proxyBody(o);
  if (!body || body->parts().empty()) return nullptr;
  // A convex child reports its index in the compound; a mesh child reports a triangle.
  if (partId == -1)
    if (Collider* c = body->partCollider(index)) return c;
  for (Collider* c : body->parts())
    if (c->shape() && c->shape()->isConcave()) return c;
  return body->parts().front();
}

Rigidbody* owningBody(const btCollisionObject* o) {
  if (Rigidbody* b = proxyBody(o)) return b;
  if (Collider* c = proxyCollider(o)) return c->attachedRigidbody();
  return nullptr;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
      !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  const Rigidbody* ra = owningBody(static_cast<btCollisionObject*>(a->m_clientObject));
  const Rigidbody* rb = owningBody(static_cast<btCollisionObject*>(b->m_clientObject));
  if (ra == rb) return !ra;
  return ra ? ra->meets(rb) : rb->meets(ra);
}

}  // namespace engine
