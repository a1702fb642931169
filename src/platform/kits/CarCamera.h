#pragma once
// A camera that follows a car from behind and above, easing towards its place
// and looking at the car.

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class CarCamera : public Component {
 public:
  Ref<SceneObject> car;
  float distance = 6;    // behind the car, metres
  float height = 2.5f;   // above the car's origin
  float lookHeight = 1;  // the point looked at, above the car's origin
  float followRate = 5;  // how quickly it catches up, per second

  static void reflect(TypeBuilder<CarCamera>& t) {
    t.field("car", &CarCamera::car)
        .field("distance", &CarCamera::distance)
        .field("height", &CarCamera::height)
        .field("lookHeight", &CarCamera::lookHeight)
        .field("followRate", &CarCamera::followRate);
  }

  // Follows `newCar` (nullptr: stops following), jumping straight behind it.
  void setCar(SceneObject* newCar);

  void lateUpdate() override;

 private:
  Vec3 wantedPosition(const SceneObject& target) const;
};

}  // namespace engine
