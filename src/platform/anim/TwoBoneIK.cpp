#include "platform/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace engine {
namespace {

constexpr float kTiny = 1e-5f;

// A unit vector at right angles to `axis`, preferring the direction of `wanted`.
Vec3 perpendicular(const Vec3& axis, const Vec3& wanted) {
  Vec3 p = wanted - axis * glm::dot(wanted, axis);
  if (glm::length(p) > kTiny) return glm::normalize(p);
  p = glm::cross(axis, std::abs(axis.y) < 0.9f ? kUp : kRight);
  return glm::normalize(p);
}

}  // namespace

Quat rotationBetween(const Vec3& from, const Vec3& to) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < kTiny || lt < kTiny) return Quat(1, 0, 0, 0);
  return glm::rotation(from / lf, to / lt);
}

void solveTwoBoneIK(const TwoBoneChain& chain, const Vec3& goal, float weight,
                    const Vec3& bendHint) {
  if (!chain.upper || !chain.lower || !chain.end || weight <= 0) return;
  const Vec3 a = chain.upper->position();
  const Vec3 b = chain.lower->position();
  const Vec3 c = chain.end->position();
  const Vec3 target = glm::mix(c, goal, std::min(weight, 1.0f));
  const float upperLength = glm::length(b - a);
  const float lowerLength = glm::length(c - b);
  const float distance = glm::length(target - a);
  if (upperLength < kTiny || lowerLength < kTiny || distance < kTiny) return;

  const Vec3 dir = (target - a) / distance;
  const float reach =
      std::clamp(distance, std::abs(upperLength - lowerLength) + kTiny, upperLength + lowerLength);
  // Law of cosines: where along `dir` and how far off it the middle joint sits.
  const float cosUpper =
      std::clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                     (2 * upperLength * reach),
                 -1.0f, 1.0f);
  // Keep the plane the limb is bent in; a straight limb bends towards the hint.
  const Vec3 offLine = (b - a) - dir * glm::dot(b - a, dir);
  const Vec3 bendDir =
      perpendicular(dir, glm::length(offLine) > 1e-3f * upperLength ? offLine : bendHint);
  const Vec3 middle = a + dir * (upperLength * cosUpper) +
                      bendDir * (upperLength * std::sqrt(1 - cosUpper * cosUpper));

  chain.upper->setRotation(rotationBetween(b - a, middle - a) * chain.upper->rotation());
  const Vec3 newMiddle = chain.lower->position();
  const Vec3 endNow = chain.end->position();
  const Vec3 endWanted = a + dir * reach;
  chain.lower->setRotation(rotationBetween(endNow - newMiddle, endWanted - newMiddle) *
                           chain.lower->rotation());
}

}  // namespace engine
