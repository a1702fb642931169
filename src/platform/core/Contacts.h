#pragma once
// What physics hands to components after a fixed step. The data is valid for
// the duration of the hook only; keep a Ref, not a pointer, to anything in it.

#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {

struct ContactPoint {
  Vec3 point{0};
  Vec3 normal{0, 1, 0};  // pointing from the other body towards this one
};

struct Collision {
  SceneObject* other = nullptr;  // the other object (never null inside the hook)
  Component* otherCollider = nullptr;
  Component* otherBody = nullptr;  // the other's rigid body, if it has one
  std::vector<ContactPoint> contacts;
  Vec3 relativeVelocity{0};
  float relativeSpeed = 0;
  const std::string& otherTag() const;
};

}  // namespace engine
