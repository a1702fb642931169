/*
 * Replaces Bullet's per-pair callback so that a box trigger against an object made only of boxes
 * gets a plain overlap test, with hits appended to the dispatcher's touches. Other pairs go on to
 * Bullet's default callback and get contact points as usual. Nothing here empties touches, so its
 * reader must do that or old hits pile up.
 */
#include "platform/physics/TriggerDispatcher.h"

#include "platform/physics/BoxOverlap.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Closer than this counts as touching, as for contact points.
constexpr btScalar kTouchTolerance = 0.005f;

const btBoxShape* asBox(const btCollisionShape* s) {
  return s && s->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(s)
                                                       : nullptr;
}

// Whether `o`'s shape is a box or a compound of boxes only.
bool madeOfBoxes(const btCollisionObject& o) {
  const btCollisionShape* s = o.getCollisionShape();
  if (asBox(s)) return true;
  if (!s || s->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
  const auto* compound = static_cast<const btCompoundShape*>(s);
  // A nested compound counts as not a box. An empty compound passes and simply yields no touches.
  for (int i = 0; i < compound->getNumChildShapes(); ++i)
    if (!asBox(compound->getChildShape(i))) return false;
  return true;
}

// The box trigger of the pair and the other side when that is made of boxes, else false.
bool boxTriggerPair(const btCollisionObject* o0, const btCollisionObject* o1,
                    const btCollisionObject*& trigger, const btCollisionObject*& other) {
  // If neither object responds to contacts, o0 is taken as the trigger. A true result also
  // promises a non-null trigger collider, on which nearCallback relies.
  trigger = !o0->hasContactResponse() ? o0 : !o1->hasContactResponse() ? o1 : nullptr;
  if (!trigger || !proxyCollider(trigger) || !asBox(trigger->getCollisionShape())) return false;
  other = trigger == o0 ? o1 : o0;
  return madeOfBoxes(*other);
}

void touchBox(TriggerDispatcher& d, Collider* trigger, const btTransform& triggerPose,
              const btVector3& triggerHalf, const btCollisionObject& other, int child,
              const btBoxShape& box, const btTransform& pose) {
  if (!boxesOverlap(triggerPose, triggerHalf, pose, box.getHalfExtentsWithMargin(),
                    kTouchTolerance))
    return;
  // One entry is added per touching box, so a compound can appear several times for one trigger.
  if (Collider* c = colliderOf(&other, -1, child)) d.touches.push_back({trigger, c});
}

void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const btCollisionObject *triggerObject = nullptr, *other = nullptr;
  if (!boxTriggerPair(o0, o1, triggerObject, other)) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  // The default callback makes this filter check itself; this path bypasses it and has to repeat
  // it.
  if (!dispatcher.needsCollision(o0, o1)) return;
  if (pair.m_algorithm) {  // contact points of the pair before its shapes were boxes
    // The algorithm lives in memory owned by the dispatcher, so it is destroyed by hand and its
    // block handed back. Clearing the pointer keeps Bullet from freeing it again with the pair.
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
  }
  // The cast holds because only TriggerDispatcher's constructor installs this callback.
  auto& d = static_cast<TriggerDispatcher&>(dispatcher);
  Collider* trigger = proxyCollider(triggerObject);
  const btTransform& triggerPose = triggerObject->getWorldTransform();
  const btVector3 triggerHalf =
      asBox(triggerObject->getCollisionShape())->getHalfExtentsWithMargin();
  const btCollisionShape* shape = other->getCollisionShape();
  if (const btBoxShape* box = asBox(shape)) {
    touchBox(d, trigger, triggerPose, triggerHalf, *other, 0, *box, other->getWorldTransform());
    return;
  }
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  // Child poses are relative to the body: without rotation, a body at x = 10 with a child at x = 2
  // is tested at x = 12.
  for (int i = 0; i < compound->getNumChildShapes(); ++i)
    touchBox(d, trigger, triggerPose, triggerHalf, *other, i, *asBox(compound->getChildShape(i)),
             other->getWorldTransform() * compound->getChildTransform(i));
}

}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
  setNearCallback(nearCallback);
}

}  // namespace engine
