/*
 * Follows the target by moving part of the way to its wanted place behind and above it in each
 * late update, then turning to look at it.
 */
#include "platform/kits/CarCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace engine {

Vec3 CarCamera::wantedPosition(const SceneObject& target) const {
  const Transform& t = target.transform();
  Vec3 back = -t.forward();
  back.y = 0;
  // A car pointing straight up or down has no level direction to normalise, so world -Z stands in.
  back = glm::length(back) > 1e-4f ? glm::normalize(back) : Vec3(0, 0, -1);
  return t.position() + back * distance + kUp * height;
}

void CarCamera::setCar(SceneObject* newCar) {
  car = newCar;
  if (!newCar) return;
  transform().setPosition(wantedPosition(*newCar));
  transform().lookAt(newCar->transform().position() + kUp * lookHeight);
}

void CarCamera::lateUpdate() {
  SceneObject* target = car.get();
  if (!target) return;
  const float dt = engine().clock().deltaTime();
  // Exponential easing gives the same catch-up at different frame rates: rate 5 with dt 0.02
  // covers about 0.095 of the gap.
  const float blend = 1 - std::exp(-std::max(0.0f, followRate) * dt);
  const Vec3 from = transform().position();
  transform().setPosition(from + (wantedPosition(*target) - from) * blend);
  transform().lookAt(target->transform().position() + kUp * lookHeight);
}

SKY_COMPONENT(engine::CarCamera)

}  // namespace engine
