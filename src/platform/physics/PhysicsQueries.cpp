// Ray and overlap queries.
#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

struct QueryRule {
  unsigned layerMask;
  bool hitTriggers;
  bool accepts(const Collider* c) const {
    // Bit n stands for layer n: a mask of 10 (binary 1010) accepts layers 1 and 3. A null collider
    // is refused.
    return c && (layerMask & (1u << c->object().layer())) && (hitTriggers || !c->isTrigger);
  }
  // Whether any collider behind `o` could be accepted: the others are passed over before
  // their shapes are tested (a crowd's sensing volumes, say, under a ray that ignores them).
  bool mayAccept(const btCollisionObject* o) const {
    if (const Collider* c = proxyCollider(o)) return accepts(c);
    // A body passes if one of its parts would, so the collectors must ask accepts again for the
    // part actually hit.
    if (const Rigidbody* b = proxyBody(o))
      return std::any_of(b->parts().begin(), b->parts().end(),
                         [&](const Collider* c) { return accepts(c); });
    return false;
  }
};

// Collects accepted hits along a ray; keeps only the nearest when `closestOnly`.
struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(const QueryRule& rule, bool closestOnly) : rule(rule), closestOnly(closestOnly) {
    // Bullet wants both sides to agree: the mask here admits every group, and the object's own
    // mask must include kQuery.
    m_collisionFilterGroup = group::kQuery;
    m_collisionFilterMask = ~0;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // The group bits are compared first, so the rule's walk over a body's parts is spared for
    // objects they rule out.
    return RayResultCallback::needsCollision(proxy) &&
           rule.mayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btCollisionWorld::LocalShapeInfo* info = r.m_localShapeInfo;
    // Bullet passes no shape info for a plain convex shape, and zeros stand in for it.
    const int partId = info ? info->m_shapePart : 0;
    const int index = info ? info->m_triangleIndex : 0;
    Collider* c = colliderOf(r.m_collisionObject, partId, index);
    // A refused part leaves the fraction as it was, so it does not shorten the ray and hide what
    // lies behind it.
    if (!rule.accepts(c)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
    hits.push_back({c, r.m_hitFraction, toVec3(normal)});
    // The base class's hasHit looks at this member.
    m_collisionObject = r.m_collisionObject;
    if (closestOnly) m_closestHitFraction = r.m_hitFraction;
    // Bullet goes on with the ray cut to the returned fraction. The nearest-only case shrinks it
    // with each hit, while otherwise it keeps its full length and farther hits still arrive.
    return closestOnly ? r.m_hitFraction : m_closestHitFraction;
  }
  struct Found {
    Collider* collider;
    float fraction;
    Vec3 normal;
  };
  QueryRule rule;
  bool closestOnly;
  std::vector<Found> hits;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const QueryRule& rule, const btCollisionObject* probe)
      : rule(rule), probe(probe) {
    m_collisionFilterGroup = group::kQuery;
    m_collisionFilterMask = ~0;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ContactResultCallback::needsCollision(proxy) &&
           rule.mayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0,
                           int index0, const btCollisionObjectWrapper* w1, int part1,
                           int index1) override {
    // Bullet also reports points that are near but apart; a positive distance is such a gap.
    if (cp.getDistance() > 0) return 0;
    // The probe may come as either object, so the part and index must be taken from the same side
    // as the other one.
    const bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
    Collider* c = colliderOf(other->getCollisionObject(), probeFirst ? part1 : part0,
                             probeFirst ? index1 : index0);
    // One collider may be added several times, once per contact point; overlapSphere removes the
    // repeats.
    if (rule.accepts(c)) found.push_back(c);
    return 0;
  }
  QueryRule rule;
  const btCollisionObject* probe;
  std::vector<Collider*> found;
};

// `maxDistance` must be the finite length the ray was cast with, as the fraction is a share of it:
// 0.25 of 40 gives a distance of 10.
RaycastHit makeHit(const RayCollector::Found& f, const Vec3& origin, const Vec3& unit,
                   float maxDistance) {
  RaycastHit hit;
  hit.collider = f.collider;
  hit.object = &f.collider->object();
  hit.body = f.collider->attachedRigidbody();
  hit.distance = f.fraction * maxDistance;
  hit.point = origin + unit * hit.distance;
  const float len = glm::length(f.normal);
  // A normal of zero length cannot be normalised, so the hit faces back along the ray.
  hit.normal = len > 0 ? f.normal / len : -unit;
  return hit;
}

}  // namespace

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      unsigned layerMask, TriggerQuery triggers) {
  const float len = glm::length(direction);
  // Written as !(x > 0) so that NaN is refused along with zero and negatives. An infinite
  // maxDistance passes. On a false return `hit` is left untouched.
  if (!(len > 0) || !(maxDistance > 0) || !isFinite(origin) || !isFinite(direction)) return false;
  syncForQuery();
  const QueryRule rule{layerMask, hitsTriggers(triggers)};
  // The end point has to be finite: infinity times a zero component of the direction would be NaN.
  const float distance = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  const Vec3 unit = direction / len;
  RayCollector collector(rule, true);
  world_->world.rayTest(toBt(origin), toBt(origin + unit * distance), collector);
  if (collector.hits.empty()) return false;
  // Even a nearest-only ray may have stored several hits, each added before a nearer one turned
  // up.
  const auto nearest =
      std::min_element(collector.hits.begin(), collector.hits.end(),
                       [](const RayCollector::Found& a, const RayCollector::Found& b) {
                         return a.fraction < b.fraction;
                       });
  hit = makeHit(*nearest, origin, unit, distance);
  return true;
}

std::vector<RaycastHit> Physics::raycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance, unsigned layerMask,
                                            TriggerQuery triggers) {
  std::vector<RaycastHit> out;
  const float len = glm::length(direction);
  if (!(len > 0) || !(maxDistance > 0) || !isFinite(origin) || !isFinite(direction)) return out;
  syncForQuery();
  const QueryRule rule{layerMask, hitsTriggers(triggers)};
  const float distance = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  const Vec3 unit = direction / len;
  // False keeps the ray at full length, so colliders behind the first are found too.
  RayCollector collector(rule, false);
  world_->world.rayTest(toBt(origin), toBt(origin + unit * distance), collector);
  auto& hits = collector.hits;
  // One hit per collider (a mesh may report several faces), nearest first.
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    // Equal fractions fall back to the serial, which keeps the order repeatable.
    return a.fraction != b.fraction ? a.fraction < b.fraction
                                    : a.collider->serial() < b.collider->serial();
  });
  std::vector<const Collider*> seen;
  for (const auto& f : hits) {
    // As the hits are sorted, the first one met for a collider is its nearest: A 0.5, B 0.3, A 0.2
    // leaves A 0.2, B 0.3.
    if (std::find(seen.begin(), seen.end(), f.collider) != seen.end()) continue;
    seen.push_back(f.collider);
    out.push_back(makeHit(f, origin, unit, distance));
  }
  return out;
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& centre, float radius, unsigned layerMask,
                                              TriggerQuery triggers) {
  // Unlike a ray's length, an infinite radius is refused rather than replaced.
  if (!(radius > 0) || !std::isfinite(radius) || !isFinite(centre)) return {};
  syncForQuery();
  const QueryRule rule{layerMask, hitsTriggers(triggers)};
  btSphereShape sphere(radius);
  // A temporary object that is never added to the world. It only points to the sphere, which
  // therefore has to outlive the test.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
  OverlapCollector collector(rule, &probe);
  world_->world.contactTest(&probe, collector);
  auto& found = collector.found;
  // std::unique drops only neighbouring repeats, so the sort must come first; it also gives
  // callers a steady order by serial.
  std::sort(found.begin(), found.end(),
            [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace engine
