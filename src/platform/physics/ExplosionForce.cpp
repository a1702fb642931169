/*
 * Computes an explosion's push as a strength that falls off linearly with distance, times a unit
 * direction: force 100 and radius 10 give 60 at distance 4.
 */
#include "platform/physics/ExplosionForce.h"

#include <cmath>

#include "platform/physics/BulletMath.h"

namespace engine {

Vec3 explosionForce(float force, const Vec3& centre, float radius, float upwardsModifier,
                    const Vec3& body) {
  // Written as !(radius > 0) so that NaN is refused too.
  if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(force) ||
      !std::isfinite(upwardsModifier) || !isFinite(centre) || !isFinite(body))
    return Vec3(0);
  const float distance = glm::length(body - centre);
  if (distance >= radius) return Vec3(0);
  // Lowering the centre only tilts the push upwards; the strength still uses the true distance.
  const Vec3 away = body - (centre - kUp * upwardsModifier);
  const float awayLength = glm::length(away);
  const Vec3 direction = awayLength > 1e-6f ? away / awayLength : kUp;
  return direction * (force * (1 - distance / radius));
}

}  // namespace engine
