#pragma once
// Turns and/or moves its object at fixed rates, in its own axes or the world's,
// every frame on scaled time (so it stands still while the time scale is 0).
// Disable it to stop the motion.

#include "platform/core/TypeInfo.h"

namespace engine {

class ConstantMotion : public Component {
 public:
  enum class Space { Self, World };

  Vec3 angularVelocity{0};  // degrees per second about x, y and z: one steady turn
  Vec3 velocity{0};         // units per second
  Space rotationSpace = Space::Self;
  Space translationSpace = Space::Self;

  void update() override;

  static void reflect(TypeBuilder<ConstantMotion>& t);
};

}  // namespace engine
