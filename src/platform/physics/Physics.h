#pragma once
// The physics subsystem: one Bullet world simulated in fixed steps of 0.02 s
// of scaled time. Rigid bodies, colliders and joints register themselves while
// active and enabled. Before each step (and each query) Bullet is brought up to
// date with the transforms and fields; after the step dynamic bodies write their
// poses back, then collision, trigger and joint-break notifications go to the
// components of the objects involved. See docs/physics.md.

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Contacts.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btActionInterface;
class btTypedConstraint;

namespace engine {

class Collider;
class Rigidbody;
class Joint;
class SceneObject;
class World;
struct PhysicsWorld;

class Physics : public Subsystem {
 public:
  static constexpr float kDefaultWorldBounds = 20000;
  // Bullet collision-filter group that a query callback of one's own must use.
  static constexpr int kQueryFilterGroup = 1 << 11;

  Physics();
  ~Physics() override;

  Vec3 gravity() const { return gravity_; }
  void setGravity(const Vec3& g);
  // The one rule for queries asked with TriggerQuery::UseGlobal (default: hit triggers).
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  // A dynamic body farther than this from the origin on any axis is stopped.
  float worldBounds() const { return worldBounds_; }
  void setWorldBounds(float bounds) { worldBounds_ = bounds; }

  // --- queries (up to date with the transforms at the time of the call) ---------
  // First collider along the ray within `maxDistance`. `direction` need not be unit length.
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
               unsigned layerMask = kDefaultRaycastLayers,
               TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                     unsigned layerMask = kDefaultRaycastLayers,
                                     TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Every collider touching the sphere, in registration order. The pointers
  // are valid until the colliders are disabled or destroyed.
  std::vector<Collider*> overlapSphere(const Vec3& centre, float radius,
                                       unsigned layerMask = kAllLayers,
                                       TriggerQuery triggers = TriggerQuery::UseGlobal);

  // A particle of the system on `particleSystemObject` hit `hit`. At most one
  // report per particle system per frame is passed on: onParticleCollision(system)
  // to the hit object's components and onParticleCollision(hit) to the system's.
  void reportParticleCollision(SceneObject& particleSystemObject, SceneObject& hit);

  // Brings Bullet up to date with transforms and fields now. Queries do this
  // themselves once per frame and after each step; call it to see a move made
  // since then.
  void syncTransforms();

  // --- Subsystem -------------------------------------------------------------
  void fixedStep(Engine& engine, float dt) override;

  // --- used by the physics components -----------------------------------------
  btDiscreteDynamicsWorld& dynamicsWorld();
  // `notify` false: leave without exit notifications (the world is being torn down).
  void add(Collider& c);
  void remove(Collider& c, bool notify = true);
  void add(Rigidbody& b);
  void remove(Rigidbody& b);
  void add(Joint& j);
  void remove(Joint& j);
  // A collider's or body's shape changed: rebuild attachments at the next sync.
  void markStructureDirty() { structureDirty_ = true; }
  // The body's collision filter changed: the triggers riding on it re-enter
  // the world at the next sync (the body does so itself).
  void refilter(Rigidbody& b);
  // Static geometry changed: wake sleeping bodies so they notice.
  void wakeAll();
  const std::vector<Collider*>& colliders() const { return colliders_; }
  const std::vector<Rigidbody*>& bodies() const { return bodies_; }
  Rigidbody* bodyOn(const SceneObject& object) const;
  float lastStep() const { return lastStep_; }

  // Internal bookkeeping (PhysicsEvents.h).
  struct PairRecord;
  struct PendingEvent;

 private:
  friend class RaycastVehicle;
  // Adds a Bullet action (a vehicle) that drives `body`. It leaves the world by
  // itself when the body does; its owner finds out through actionActive().
  void addAction(btActionInterface& action, Rigidbody& body);
  void removeAction(btActionInterface& action);
  bool actionActive(const btActionInterface& action) const;

  void syncForQuery();
  bool hitsTriggers(TriggerQuery rule) const {
    return rule == TriggerQuery::UseGlobal ? queriesHitTriggers_ : rule == TriggerQuery::Collide;
  }
  void refreshAttachments();
  Rigidbody* findAttachment(const Collider& c) const;
  void syncStandalone(Collider& c);
  void buildStandalone(Collider& c);
  // Builds these new standalone objects in an order that keeps the broadphase balanced.
  void buildStandalones(const std::vector<Collider*>& fresh);
  void dropStandalone(Collider& c);
  bool rebuildShape(Collider& c, const Vec3& scale, bool forDynamic);
  void collectPairs();
  void queueJointBreaks();
  void queueExitsFor(const Collider& c);
  void queuePairEvents(const PairRecord& r, bool enter, bool exit);
  void deliver();
  void detachActions(Rigidbody& b);
  void dropJointsOn(Rigidbody& b);

  std::unique_ptr<PhysicsWorld> world_;
  Engine* engine_ = nullptr;
  uint64_t steps_ = 0;
  uint64_t syncedFrame_ = ~0ull;
  uint64_t syncedSteps_ = ~0ull;
  Vec3 gravity_{0, -9.81f, 0};
  bool queriesHitTriggers_ = true;
  float worldBounds_ = kDefaultWorldBounds;
  float lastStep_ = 0.02f;
  uint64_t nextSerial_ = 1;
  bool structureDirty_ = false;
  uint64_t seenHierarchy_ = ~0ull;  // Transform::hierarchyRevision() at the last sync
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Joint*> joints_;
  uint64_t bodiesRevision_ = 0;  // bodies added or removed so far
  std::unordered_map<const SceneObject*, Rigidbody*> bodyByObject_;
  struct ActionEntry {
    btActionInterface* action;
    Rigidbody* body;
    bool inWorld;
  };
  std::vector<ActionEntry> actions_;
  std::vector<PairRecord> touching_;  // collider pairs in contact after the last step
  std::vector<PairRecord> scratch_;
  std::vector<ContactPoint> scratchContacts_;
  std::vector<PendingEvent> events_;
  bool delivering_ = false;
  std::unordered_map<uint64_t, uint64_t> particleReports_;  // system handle -> frame
};

}  // namespace engine
