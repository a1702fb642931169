#include "platform/kits/ConstantMotion.h"

#include "platform/core/Engine.h"

namespace engine {

void ConstantMotion::update() {
  const float dt = engine().clock().deltaTime();
  if (dt <= 0) return;
  if (velocity != Vec3(0)) transform().translate(velocity * dt, translationSpace == Space::World);
  const float degreesPerSecond = glm::length(angularVelocity);
  if (degreesPerSecond > 0) {
    const Quat turn =
        glm::angleAxis(glm::radians(degreesPerSecond * dt), angularVelocity / degreesPerSecond);
    // A turn about its own axes needs no world rotation (a wheel's would be worked out from
    // its car's every frame).
    if (rotationSpace == Space::Self)
      transform().setLocalRotation(transform().localRotation() * turn);
    else
      transform().setRotation(turn * transform().rotation());
  }
}

void ConstantMotion::reflect(TypeBuilder<ConstantMotion>& t) {
  t.field("angularVelocity", &ConstantMotion::angularVelocity)
      .field("velocity", &ConstantMotion::velocity)
      .enumField("rotationSpace", &ConstantMotion::rotationSpace, {"Self", "World"})
      .enumField("translationSpace", &ConstantMotion::translationSpace, {"Self", "World"});
}

}  // namespace engine

SKY_COMPONENT(engine::ConstantMotion)
