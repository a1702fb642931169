/*
 * Registering or removing a component mostly edits lists and raises flags, and syncTransforms()
 * later turns these into Bullet objects. There a collider ends up either as a part of its body's
 * compound shape or as a standalone collision object, and the values it was built from are kept so
 * that later syncs can spot a change. fixedStep() syncs, forms joints, simulates once, reads the
 * bodies back and only then delivers the queued events. Bullet holds raw pointers to shapes and
 * objects owned here, so each must leave the world before it is freed.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/BroadphaseOrder.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SubsystemRegistry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Physics::Physics() : world_(std::make_unique<PhysicsWorld>()) {}

// The loops walk copies because each remove() erases from the member list.
Physics::~Physics() {
  // Components outliving the subsystem must not call back into it.
  for (Joint* j : std::vector<Joint*>(joints_)) remove(*j);
  for (Collider* c : std::vector<Collider*>(colliders_)) remove(*c, false);
  for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) remove(*b);
}

btDiscreteDynamicsWorld& Physics::dynamicsWorld() {
  return world_->world;
}

void Physics::setGravity(const Vec3& g) {
  if (!isFinite(g)) {
    log().warning("Physics: refused a non-finite gravity");
    return;
  }
  gravity_ = g;
  for (Rigidbody* b : bodies_)
    if (b->useGravity) b->bulletBody()->setGravity(toBt(g));
  // A sleeping body is not integrated, so it would hang in place under the new gravity until
  // something woke it.
  wakeAll();
}

void Physics::wakeAll() {
  for (Rigidbody* b : bodies_)
    if (b->isDynamic()) b->bulletBody()->activate(true);
}

Rigidbody* Physics::bodyOn(const SceneObject& object) const {
  auto it = bodyByObject_.find(&object);
  return it == bodyByObject_.end() ? nullptr : it->second;
}

// --- registration -------------------------------------------------------------

void Physics::add(Collider& c) {
  if (!engine_) engine_ = &c.engine();
  c.physics_ = this;
  c.serial_ = nextSerial_++;
  // Forces a new shape at the next sync, since remove() freed the old one.
  c.shapeTried_ = false;
  colliders_.push_back(&c);
  structureDirty_ = true;
}

void Physics::remove(Collider& c, bool notify) {
  if (c.physics_ != this) return;
  if (notify) {
    queueExitsFor(c);
  } else {
    std::erase_if(touching_, [&](const PairRecord& r) { return r.a == &c || r.b == &c; });
  }
  if (c.part_ && c.attached_) c.attached_->detachPart(c);
  // The standalone object points at the shape, so it goes before the shape is freed.
  dropStandalone(c);
  c.shape_.reset();
  c.attached_ = nullptr;
  c.part_ = false;
  c.physics_ = nullptr;
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  structureDirty_ = true;
  wakeAll();
  // A collider removed from inside a handler only queues its exits; it does not start a nested
  // delivery.
  if (notify && !delivering_) deliver();
}

void Physics::add(Rigidbody& b) {
  if (bodyOn(b.object())) {
    log().contentError(b.describe(), "the object already has a rigid body; this one is idle");
    return;
  }
  if (!engine_) engine_ = &b.engine();
  b.create(*this);
  // Lets joints that failed to form try again, as ensureConstraint() gives up early while this
  // number stands still.
  ++bodiesRevision_;
  bodies_.push_back(&b);
  bodyByObject_[&b.object()] = &b;
  structureDirty_ = true;
}

// Actions and constraints refer to the Bullet body, so they are detached before destroyBody(). Its
// colliders stay registered without an attachment, and the next sync gives them to a body further
// up or makes them static geometry.
void Physics::remove(Rigidbody& b) {
  if (b.physics_ != this) return;
  detachActions(b);
  dropJointsOn(b);
  for (Collider* c : colliders_)
    if (c->attached_ == &b) {
      dropStandalone(*c);  // a trigger riding on the body
      c->attached_ = nullptr;
      c->part_ = false;
    }
  b.destroyBody();
  ++bodiesRevision_;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
  bodyByObject_.erase(&b.object());
  structureDirty_ = true;
}

void Physics::refilter(Rigidbody& b) {
  for (Collider* c : colliders_)
    if (c->attached_ == &b) dropStandalone(*c);
}

void Physics::add(Joint& j) {
  if (!engine_) engine_ = &j.engine();
  joints_.push_back(&j);
}

void Physics::remove(Joint& j) {
  j.dropConstraint();
  joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
}

void Physics::dropJointsOn(Rigidbody& b) {
  for (Joint* j : joints_)
    if (j->connects(b)) j->dropConstraint();
}

void Physics::addAction(btActionInterface& action, Rigidbody& body) {
  // Adding the same action twice thus moves it to the new body instead of listing it twice.
  removeAction(action);
  world_->world.addAction(&action);
  actions_.push_back({&action, &body, true});
}

void Physics::removeAction(btActionInterface& action) {
  for (auto it = actions_.begin(); it != actions_.end(); ++it)
    if (it->action == &action) {
      if (it->inWorld) world_->world.removeAction(&action);
      actions_.erase(it);
      return;
    }
}

bool Physics::actionActive(const btActionInterface& action) const {
  for (const auto& a : actions_)
    if (a.action == &action) return a.inWorld;
  return false;
}

void Physics::detachActions(Rigidbody& b) {
  for (auto& a : actions_)
    if (a.body == &b && a.inWorld) {
      world_->world.removeAction(a.action);
      // The entry stays in the list, marked as out of the world, so a later removeAction() does
      // not take it from Bullet again. It does not return with the body; the owner has to add it
      // again.
      a.inWorld = false;
    }
}

// --- keeping Bullet up to date -----------------------------------------------

Rigidbody* Physics::findAttachment(const Collider& c) const {
  // The walk starts at the collider's own object, so a body there wins over one on an ancestor.
  for (const SceneObject* o = &c.object(); o; o = o->parent())
    if (Rigidbody* b = bodyOn(*o)) return b;
  return nullptr;
}

void Physics::refreshAttachments() {
  for (Collider* c : colliders_) {
    Rigidbody* body = findAttachment(*c);
    const bool part = body && !c->isTrigger;
    if (body == c->attached_ && part == c->part_) continue;
    if (c->part_ && c->attached_) c->attached_->detachPart(*c);
    dropStandalone(*c);
    c->attached_ = body;
    c->part_ = part;
    c->shapeTried_ = false;  // a mesh's shape depends on the body's kind
    if (part) {
      auto& parts = body->parts_;
      // Keeps the parts sorted by serial: with parts 2, 5 and 9, a collider with serial 7 goes in
      // before 9.
      parts.insert(
          std::upper_bound(parts.begin(), parts.end(), c,
                           [](Collider* x, Collider* y) { return x->serial_ < y->serial_; }),
          c);
      body->partsDirty_ = true;
    }
  }
}

bool Physics::rebuildShape(Collider& c, const Vec3& scale, bool forDynamic) {
  if (c.part_ && c.attached_) {
    c.attached_->detachPart(c);
    c.attached_->parts_.push_back(&c);  // still a part: only its shape changes
    std::sort(c.attached_->parts_.begin(), c.attached_->parts_.end(),
              [](Collider* x, Collider* y) { return x->serial_ < y->serial_; });
  }
  dropStandalone(c);
  c.shape_.reset();
  c.shape_ = c.makeShape(scale, forDynamic);
  // Set even when makeShape() returned nullptr, so an unusable collider is not retried and
  // reported at each sync, only after one of the values recorded below changes.
  c.shapeTried_ = true;
  c.builtParams_ = c.shapeParams();
  c.builtScale_ = scale;
  c.builtForDynamic_ = forDynamic;
  c.builtTrigger_ = c.isTrigger;
  c.builtCenter_ = c.center;
  return c.shape_ != nullptr;
}

void Physics::buildStandalone(Collider& c) {
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(c.shape_.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  c.placedPosition_ = c.worldCenter();
  c.placedRotation_ = c.transform().rotation();
  o->setWorldTransform(toBt(c.placedPosition_, c.placedRotation_));
  tagProxy(*o, &c);
  int group = group::kStatic, mask = group::kStaticMask;
  if (c.isTrigger) {
    group = c.attached_ ? group::kBodyTrigger : group::kTrigger;
    mask = c.attached_ ? bodyTriggerMask(c) : group::kTriggerMask;
    // Bullet skips a pair when both sides are inactive; a trigger that stays active keeps its pair
    // with a body that fell asleep inside it.
    o->setActivationState(DISABLE_DEACTIVATION);
  } else {
    o->setActivationState(ISLAND_SLEEPING);  // its bounds are refreshed by hand
    wakeAll();
  }
  world_->world.addCollisionObject(o.get(), group, mask);
  c.builtMask_ = mask;
  c.standalone_ = std::move(o);
}

void Physics::buildStandalones(const std::vector<Collider*>& fresh) {
  constexpr size_t kFewEnough = 64;  // a handful in any order keeps the tree shallow
  if (fresh.size() <= kFewEnough) {
    for (Collider* c : fresh) buildStandalone(*c);
    return;
  }
  for (size_t i : broadphaseInsertionOrder(fresh.size())) buildStandalone(*fresh[i]);
}

void Physics::dropStandalone(Collider& c) {
  if (!c.standalone_) return;
  world_->world.removeCollisionObject(c.standalone_.get());
  // Asks what the object was built as, not what isTrigger says now: when a solid floor has just
  // become a trigger, the bodies resting on it still have to wake.
  if (!c.builtTrigger_) wakeAll();
  c.standalone_.reset();
}

void Physics::syncStandalone(Collider& c) {
  if (!c.standalone_) {
    buildStandalone(c);
    return;
  }
  const Vec3 position = c.worldCenter();
  const Quat rotation = c.transform().rotation();
  if (position == c.placedPosition_ && rotation == c.placedRotation_) return;
  // A non-finite pose is ignored and the object stays at its last good place.
  if (!isFinite(position) || !isFinite(rotation)) return;
  c.placedPosition_ = position;
  c.placedRotation_ = rotation;
  c.standalone_->setWorldTransform(toBt(position, rotation));
  world_->world.updateSingleAabb(c.standalone_.get());
  if (!c.isTrigger) wakeAll();
}

void Physics::syncTransforms() {
  // For an attached collider isTrigger and part_ must be opposites. A solid part has false and
  // true; once isTrigger is set both are true, and the attachments are redone.
  if (!structureDirty_) {
    // A collider turned into a trigger (or back) leaves or joins its body's shape.
    for (Collider* c : colliders_)
      if (c->attached_ && c->isTrigger == c->part_) {
        structureDirty_ = true;
        break;
      }
  }
  if (!structureDirty_ && Transform::hierarchyRevision() != seenHierarchy_) {
    // Reparenting does not tell us; notice a collider that now belongs elsewhere.
    for (Collider* c : colliders_)
      if (findAttachment(*c) != c->attached_) {
        structureDirty_ = true;
        break;
      }
  }
  seenHierarchy_ = Transform::hierarchyRevision();
  if (structureDirty_) {
    // Cleared first, so that a change flagged during the refresh is kept for the next sync.
    structureDirty_ = false;
    refreshAttachments();
  }
  for (Collider* c : colliders_) {
    const bool forDynamic = c->part_ && !c->attached_->isKinematic;
    // Only a collider whose placement changed can have a new scale.
    const uint64_t version = c->transform().worldVersion();
    // Compared before the synced values are overwritten; the loop over standalone objects below
    // reuses the result.
    c->moved_ = version != c->syncedVersion_ || c->center != c->syncedCenter_;
    c->syncedVersion_ = version;
    c->syncedCenter_ = c->center;
    const bool rescaled = c->moved_ && c->transform().lossyScale() != c->builtScale_;
    if (!c->shapeTried_ || rescaled || forDynamic != c->builtForDynamic_ ||
        c->isTrigger != c->builtTrigger_ || c->shapeParams() != c->builtParams_ ||
        (c->standalone_ && c->isTrigger && c->attached_ && bodyTriggerMask(*c) != c->builtMask_))
      rebuildShape(*c, c->transform().lossyScale(), forDynamic);
    else if (c->part_ && c->center != c->builtCenter_) {
      // A part's centre only shifts it within the compound, so its own shape is kept.
      c->builtCenter_ = c->center;
      c->attached_->partsDirty_ = true;
    }
  }
  // Runs after the shape loop, which may have replaced parts or marked them dirty.
  for (Rigidbody* b : bodies_) b->syncBeforeStep(lastStep_);
  std::vector<Collider*> fresh;
  for (Collider* c : colliders_)
    if (!c->part_ && c->shape_ && (c->moved_ || !c->standalone_)) {
      if (c->standalone_)
        syncStandalone(*c);
      else
        fresh.push_back(c);
    }
  buildStandalones(fresh);
  syncedFrame_ = engine_ ? engine_->clock().frameCount() : 0;
  syncedSteps_ = steps_;
}

void Physics::syncForQuery() {
  const uint64_t frame = engine_ ? engine_->clock().frameCount() : 0;
  // With frame 10 and step 500 already synced, further queries return at once until the frame, the
  // step count or the structure changes. The stamps start at ~0, so the first query syncs even
  // without an engine.
  if (frame != syncedFrame_ || steps_ != syncedSteps_ || structureDirty_) syncTransforms();
}

// --- the step -------------------------------------------------------------------

void Physics::fixedStep(Engine& engine, float dt) {
  engine_ = &engine;
  // Set before the joints form, because they turn the break force into an impulse with it: 1000 N
  // over 0.02 s gives a threshold of 20.
  lastStep_ = dt;
  syncTransforms();
  for (Joint* j : joints_)
    if (j->ensureConstraint(bodiesRevision_)) j->wakeNextToKinematic();
  // Zero substeps makes Bullet advance by exactly dt in one step, with no time accumulated or
  // interpolated.
  world_->world.stepSimulation(dt, 0, dt);
  // Counted before delivery, so a query made in a handler syncs again and sees the poses just
  // written back.
  ++steps_;
  for (Rigidbody* b : bodies_)
    if (!b->syncAfterStep(worldBounds_)) {
      PendingEvent e;
      e.kind = PhysicsEventKind::BodyRecovered;
      e.receiver = &b->object();
      events_.push_back(std::move(e));
    }
  collectPairs();
  queueJointBreaks();
  // Comes last because handlers may disable or destroy components, which would change the lists
  // walked above.
  deliver();
}

SKY_SUBSYSTEM(kOrderPhysics, [](const EngineOptions&) { return std::make_unique<Physics>(); })

}  // namespace engine
