#pragma once
// Vector and rotation types used everywhere: Y is up, +Z forward, +X right.
// Euler angles are in degrees and apply Z, then X, then Y (roll, pitch, yaw).

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

// Rotation from Euler angles in degrees (yaw about Y, pitch about X, roll about Z).
Quat eulerToQuat(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 quatToEuler(const Quat& q);
// Wraps an angle in degrees to [0, 360).
float wrapDegrees(float degrees);
// Rotation that turns +Z to `forward` with +Y as close to `up` as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);

}  // namespace engine
