/*
 * Converts between Euler angles, quaternions and look directions, using the axes and the Y * X * Z
 * order fixed in the header.
 */
#include "platform/core/Math.h"

#include <cmath>

namespace engine {

Quat eulerToQuat(const Vec3& d) {
  const Vec3 r = glm::radians(d);
  return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

float wrapDegrees(float degrees) {
  float w = std::fmod(degrees, 360.0f);
  if (w < 0) w += 360.0f;
  // A tiny negative such as -1e-6 rounds to exactly 360 after the addition, which is outside the
  // range.
  if (w >= 360.0f) w -= 360.0f;
  return w == 0 ? 0.0f : w;  // never -0
}

Vec3 quatToEuler(const Quat& q) {
  // Matrix of R = Ry * Rx * Rz; glm is column-major, m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  // Near the poles both atan2 arguments approach zero and yaw would be noise.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: fold roll into yaw
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // Parallel `up` and `forward` give no right axis, so another reference axis is taken.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) > 0.9f ? kForward : kUp, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

}  // namespace engine
