/*
 * Copies vectors and rotations between GLM and Bullet one component at a time, and offers tests
 * that reject NaN and infinity.
 */
#pragma once
// Conversions between the engine's GLM types and Bullet's.

#include <LinearMath/btTransform.h>

#include "platform/core/Math.h"

namespace engine {

inline btVector3 toBt(const Vec3& v) {
  return {v.x, v.y, v.z};
}
inline Vec3 toVec3(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
// The Quat constructor takes w first while btQuaternion takes it last, so the arguments change
// places here.
inline Quat toQuat(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform toBt(const Vec3& position, const Quat& rotation) {
  return btTransform(toBt(rotation), toBt(position));
}

inline bool isFinite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool isFinite(const Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine
