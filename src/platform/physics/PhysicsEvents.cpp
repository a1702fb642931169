// Turning Bullet's contact manifolds into enter, stay and exit notifications.
#include "platform/physics/PhysicsEvents.h"

#include <algorithm>
#include <tuple>

#include "platform/core/Engine.h"
#include "platform/core/HookMask.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

// Points closer than this count as touching (Bullet keeps points slightly apart too).
constexpr float kTouchDistance = 0.005f;

// One touching point with the pair it belongs to. Until collectPairs groups the points, the pair's
// contact range and velocities stay at their defaults.
struct TouchPoint {
  Physics::PairRecord pair;
  ContactPoint contact;
};

Vec3 bodyVelocity(const Collider& c) {
  const Rigidbody* b = c.attachedRigidbody();
  if (!b || !b->bulletBody()) return Vec3(0);
  // After a step, a dynamic body's velocity already holds the solver's answer to the contact, so
  // the speed of impact has to come from before it.
  return b->isDynamic() ? b->preStepVelocity() : toVec3(b->bulletBody()->getLinearVelocity());
}

// The components of `o` that hear physics notifications, in their order on it (a hook may
// add or remove components: the references tell).
void listeners(const SceneObject& o, std::vector<Ref<Component>>& out) {
  out.clear();
  for (auto& c : o.components())
    if (c->type().hookMask & kHookPhysicsEvents) out.emplace_back(c.get());
}

// Same test as listeners, but it stops at the first match and takes no references.
bool hasListeners(const SceneObject& o) {
  for (auto& c : o.components())
    if (c->type().hookMask & kHookPhysicsEvents) return true;
  return false;
}

// The objects told about a collider's contacts: its own, and its body's when that differs.
void receiversOf(const Collider& c, SceneObject* out[2]) {
  out[0] = &c.object();
  const Rigidbody* b = c.attachedRigidbody();
  // Null when the collider has no body or sits on the body's own object, so that no object is told
  // twice for one side of a pair.
  out[1] = b && &b->object() != &c.object() ? &b->object() : nullptr;
}

}  // namespace

// Gathers touching points from the manifolds and from the dispatcher's own list, groups them by
// pair into scratch_, then compares that with touching_, the pairs known so far. It calls no
// hooks: the differences are queued for deliver.
void Physics::collectPairs() {
  std::vector<TouchPoint> points;
  TriggerDispatcher& dispatcher = world_->dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // A positive distance is a gap: 0.004 still counts as touching, 0.006 does not.
      if (pt.getDistance() > kTouchDistance) continue;
      Collider* c0 = colliderOf(m->getBody0(), pt.m_partId0, pt.m_index0);
      Collider* c1 = colliderOf(m->getBody1(), pt.m_partId1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // Bullet may list the two bodies either way round. Ordering by serial gives a pair one key:
      // serials 9 and 4 always become a = 4, b = 9.
      const bool swap = c1->serial() < c0->serial();
      TouchPoint t;
      t.pair.a = swap ? c1 : c0;
      t.pair.b = swap ? c0 : c1;
      t.pair.serialA = t.pair.a->serial();
      t.pair.serialB = t.pair.b->serial();
      t.pair.trigger = c0->isTrigger || c1->isTrigger;
      // Bullet's normal points from body 1 towards body 0; ours from b towards a.
      const Vec3 normal = toVec3(pt.m_normalWorldOnB);
      t.contact.normal = swap ? -normal : normal;
      t.contact.point = toVec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      points.push_back(t);
      if (t.pair.trigger) break;  // a trigger needs one point: that it touches
    }
  }
  // These touches carry no point, so their contact stays at its defaults. That is enough, since
  // queuePairEvents copies contacts only for CollisionEnter.
  for (const TriggerTouch& touch : dispatcher.touches) {
    const bool swap = touch.other->serial() < touch.trigger->serial();
    TouchPoint t;
    t.pair.a = swap ? touch.other : touch.trigger;
    t.pair.b = swap ? touch.trigger : touch.other;
    t.pair.serialA = t.pair.a->serial();
    t.pair.serialB = t.pair.b->serial();
    t.pair.trigger = true;
    points.push_back(t);
  }
  // Emptied once read, or a touch would be counted again after the next step.
  dispatcher.touches.clear();
  // Sorted by pair, and within a pair in the order found, through small keys (a touch point
  // is large to move about).
  struct Key {
    uint64_t serialA, serialB;
    size_t index;
    // std::sort is not stable, so the index breaks ties and keeps the order found.
    bool operator<(const Key& o) const {
      return std::tie(serialA, serialB, index) < std::tie(o.serialA, o.serialB, o.index);
    }
  };
  std::vector<Key> order;
  order.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i)
    order.push_back({points[i].pair.serialA, points[i].pair.serialB, i});
  std::sort(order.begin(), order.end());

  scratch_.clear();
  scratchContacts_.clear();
  for (const Key& key : order) {
    const TouchPoint& t = points[key.index];
    // Sorting has put a pair's points side by side, so a change of key starts a new record and its
    // contacts form one unbroken range. Points P, P, Q give P first 0, count 2, and Q first 2,
    // count 1.
    if (scratch_.empty() || !scratch_.back().sameKey(t.pair)) {
      scratch_.push_back(t.pair);
      scratch_.back().firstContact = static_cast<int>(scratchContacts_.size());
      scratch_.back().velocityA = bodyVelocity(*t.pair.a);
      scratch_.back().velocityB = bodyVelocity(*t.pair.b);
    }
    scratchContacts_.push_back(t.contact);
    ++scratch_.back().contactCount;
  }

  // Walk the old and the new sorted lists together.
  size_t o = 0, n = 0;
  // Both lists are sorted by the same key, so the smaller front entry is missing from the other
  // list. Old {1-2, 1-3} and new {1-3, 2-4} give an exit for 1-2, a match for 1-3 and an enter for
  // 2-4.
  while (o < touching_.size() || n < scratch_.size()) {
    if (n == scratch_.size() || (o < touching_.size() && touching_[o] < scratch_[n])) {
      queuePairEvents(touching_[o++], false, true);
    } else if (o == touching_.size() || scratch_[n] < touching_[o]) {
      queuePairEvents(scratch_[n++], true, false);
    } else {
      // A collider's isTrigger changed while the pair touched: end the old kind and begin the new,
      // so that enters and exits stay matched.
      if (touching_[o].trigger != scratch_[n].trigger) {
        queuePairEvents(touching_[o], false, true);
        queuePairEvents(scratch_[n], true, false);
      } else if (scratch_[n].trigger) {
        queuePairEvents(scratch_[n], false, false);
      }
      ++o;
      ++n;
    }
  }
  touching_.swap(scratch_);
}

// Neither flag set means the pair still touches. An enter reads scratchContacts_, so it must be
// queued while that still holds the contacts the record was built from.
void Physics::queuePairEvents(const PairRecord& r, bool enter, bool exit) {
  PhysicsEventKind kind;
  if (r.trigger)
    kind = enter  ? PhysicsEventKind::TriggerEnter
           : exit ? PhysicsEventKind::TriggerExit
                  : PhysicsEventKind::TriggerStay;
  else if (enter || exit)
    kind = enter ? PhysicsEventKind::CollisionEnter : PhysicsEventKind::CollisionExit;
  else
    return;  // no hook for a lasting collision

  // Each side has up to two receivers, so one pair can queue four events.
  for (int side = 0; side < 2; ++side) {
    const Collider& self = side == 0 ? *r.a : *r.b;
    Collider& other = side == 0 ? *r.b : *r.a;
    SceneObject* receivers[2];
    receiversOf(self, receivers);
    for (SceneObject* receiver : receivers) {
      if (!receiver) continue;
      // A stay comes again next step, so one for an object nobody on it hears (a car's
      // sensor, most often) is not built at all; enters and exits always are, as a hook
      // may add a listener before they go out.
      if (kind == PhysicsEventKind::TriggerStay && !hasListeners(*receiver)) continue;
      PendingEvent e;
      e.kind = kind;
      e.receiver = receiver;
      e.other = &other.object();
      e.otherCollider = &other;
      e.otherBody = other.attachedRigidbody();
      if (kind == PhysicsEventKind::CollisionEnter) {
        // Stored normals point towards a. Flipping them for b's side makes each receiver see
        // normals pointing at itself.
        const float sign = side == 0 ? 1.0f : -1.0f;
        for (int i = 0; i < r.contactCount; ++i) {
          ContactPoint cp = scratchContacts_[r.firstContact + i];
          cp.normal *= sign;
          e.contacts.push_back(cp);
        }
      }
      // The other's velocity minus one's own: with a at 3 and b at -1 along an axis, a is told -4
      // and b 4. An exit uses the velocities of the last step in which the pair touched.
      if (kind == PhysicsEventKind::CollisionEnter || kind == PhysicsEventKind::CollisionExit)
        e.relativeVelocity = side == 0 ? r.velocityB - r.velocityA : r.velocityA - r.velocityB;
      events_.push_back(std::move(e));
    }
  }
}

// Records hold plain pointers which later exits follow, so a collider has to pass through here
// before it goes away.
void Physics::queueExitsFor(const Collider& c) {
  for (const PairRecord& r : touching_)
    if (r.a == &c || r.b == &c) queuePairEvents(r, false, true);
  // Forgotten at once, or collectPairs would queue the same exits again. A pair found touching
  // later counts as a new enter.
  std::erase_if(touching_, [&](const PairRecord& r) { return r.a == &c || r.b == &c; });
}

void Physics::queueJointBreaks() {
  for (Joint* j : std::vector<Joint*>(joints_)) {
    const btTypedConstraint* constraint = j->constraint();
    // Bullet disables a constraint whose breaking threshold is exceeded, which is the sign looked
    // for here.
    if (!constraint || constraint->isEnabled()) continue;
    PendingEvent e;
    e.kind = PhysicsEventKind::JointBreak;
    e.receiver = &j->object();
    e.force = j->markBroken();
    // The joint outlives its own notification: deliver destroys it after the hooks have run.
    e.destroyAfter = j;
    events_.push_back(std::move(e));
  }
}

void Physics::deliver() {
  // A hook that leads back here returns at once, and the outer loop, which reads the size afresh
  // each time, sends whatever was added.
  if (delivering_) return;
  delivering_ = true;
  std::vector<Ref<Component>> targets;
  // Hooks may disable colliders, which queues more events: they go out in this loop.
  for (size_t i = 0; i < events_.size(); ++i) {
    // Moved out rather than referenced, as a hook that queues an event may make events_
    // reallocate.
    const PendingEvent e = std::move(events_[i]);
    SceneObject* receiver = e.receiver.get();
    SceneObject* other = e.other.get();
    const bool needsOther =
        e.kind != PhysicsEventKind::JointBreak && e.kind != PhysicsEventKind::BodyRecovered;
    // Judged at delivery, since earlier hooks may have deactivated or destroyed either object
    // after queueing.
    if (receiver && receiver->activeInHierarchy() && !receiver->isDestroying() &&
        (!needsOther || other)) {
      Collision collision;
      const bool isCollision =
          e.kind == PhysicsEventKind::CollisionEnter || e.kind == PhysicsEventKind::CollisionExit;
      if (isCollision) {
        collision.other = other;
        collision.otherCollider = e.otherCollider.get();
        collision.otherBody = e.otherBody.get();
        collision.contacts = e.contacts;
        collision.relativeVelocity = e.relativeVelocity;
        collision.relativeSpeed = glm::length(e.relativeVelocity);
      }
      listeners(*receiver, targets);
      for (auto& ref : targets) {
        Component* c = ref.get();
        // Checked before each call: the previous listener may have destroyed this component or the
        // other object, which would leave `other` dangling.
        if (!c || (needsOther && !e.other)) continue;
        switch (e.kind) {
          case PhysicsEventKind::CollisionEnter:
            c->onCollisionEnter(collision);
            break;
          case PhysicsEventKind::CollisionExit:
            c->onCollisionExit(collision);
            break;
          case PhysicsEventKind::TriggerEnter:
            c->onTriggerEnter(*other);
            break;
          case PhysicsEventKind::TriggerStay:
            c->onTriggerStay(*other);
            break;
          case PhysicsEventKind::TriggerExit:
            c->onTriggerExit(*other);
            break;
          case PhysicsEventKind::JointBreak:
            c->onJointBreak(e.force);
            break;
          case PhysicsEventKind::BodyRecovered:
            c->onBodyRecovered();
            break;
        }
      }
    }
    // Outside the receiver check, so a broken joint goes even when nobody could be told.
    if (Component* doomed = e.destroyAfter.get()) doomed->object().world().destroy(*doomed);
  }
  events_.clear();
  delivering_ = false;
}

void Physics::reportParticleCollision(SceneObject& particleSystemObject, SceneObject& hit) {
  const uint64_t frame = particleSystemObject.engine().clock().frameCount();
  const HandleId id = particleSystemObject.handleId();
  // Generation in the high half, index in the low: generation 2, index 5 gives 0x200000005. A
  // reused index thus gets a key of its own.
  const uint64_t key = (static_cast<uint64_t>(id.generation) << 32) | id.index;
  auto [it, fresh] = particleReports_.try_emplace(key, frame);
  // The key names only the system, so a system reports its first hit of a frame and later ones are
  // dropped, whatever they strike.
  if (!fresh && it->second == frame) return;
  it->second = frame;
  // Past 256 entries, systems silent this frame are forgotten. The entry just stamped survives,
  // which is why the stamp comes first.
  if (particleReports_.size() > 256)
    std::erase_if(particleReports_, [&](const auto& kv) { return kv.second != frame; });

  // Held as references because the first round of hooks may destroy either object before the
  // second.
  Ref<SceneObject> system = &particleSystemObject;
  Ref<SceneObject> target = &hit;
  auto tell = [](const Ref<SceneObject>& receiver, const Ref<SceneObject>& about) {
    if (!receiver || !receiver->activeInHierarchy()) return;
    std::vector<Ref<Component>> targets;
    listeners(*receiver, targets);
    for (auto& ref : targets)
      if (Component* c = ref.get(); c && about) c->onParticleCollision(*about);
  };
  tell(target, system);
  tell(system, target);
}

}  // namespace engine
