/*
 * Keeps a size factor, currScale, and the scale it leads to, targetScale, both measured from the
 * scale found at start. Update moves the object towards the target and picks the next one on
 * arrival; ChangeSize shifts the same factor from outside.
 */
#include "hero/ScalingObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace {

bool same(const engine::Vec3& a, const engine::Vec3& b) {
  const engine::Vec3 d = a - b;
  // Compares squared lengths, so scales less than 1e-5 apart count as equal.
  return glm::dot(d, d) < 1e-10f;
}

engine::Vec3 moveTowards(const engine::Vec3& from, const engine::Vec3& to, float maxStep) {
  const engine::Vec3 d = to - from;
  const float length = glm::length(d);
  // Landing exactly on the goal prevents overshoot, and a zero length never reaches the division.
  if (length <= maxStep || length == 0) return to;
  return from + d / length * maxStep;
}

}  // namespace

void ScalingObject::stepFactor(float by) {
  // minSize must not exceed maxSize, or the clamp is undefined.
  currScale = std::clamp(currScale + by, minSize, maxSize);
  targetScale = baseScale * currScale;
}

void ScalingObject::start() {
  // Read before the start size is applied, or the factor would count twice.
  baseScale = transform().localScale();
  transform().setLocalScale(baseScale * startSize);
  currScale = startSize;
  targetScale = baseScale * startSize;
}

void ScalingObject::update() {
  engine::Transform& t = transform();
  t.setLocalScale(moveTowards(t.localScale(), targetScale, speed * engine().clock().deltaTime()));
  // With the defaults the factor goes 3, 2, 1. There the step down is clamped to 1 and the second
  // test raises it to 2, so the size then swings between 1 and 2 times the base.
  if (same(t.localScale(), targetScale)) stepFactor(-1);
  if (same(t.localScale(), baseScale)) stepFactor(+1);
}

void ScalingObject::ChangeSize(bool bigger) {
  stepFactor(bigger ? 1.0f : -1.0f);
}

void ScalingObject::reflect(engine::TypeBuilder<ScalingObject>& t) {
  t.field("startSize", &ScalingObject::startSize)
      .field("minSize", &ScalingObject::minSize)
      .field("maxSize", &ScalingObject::maxSize)
      .field("speed", &ScalingObject::speed)
      .field("targetScale", &ScalingObject::targetScale)
      .field("baseScale", &ScalingObject::baseScale)
      .field("currScale", &ScalingObject::currScale)
      .op("ChangeSize", &ScalingObject::ChangeSize);
}

SKY_COMPONENT(ScalingObject)
