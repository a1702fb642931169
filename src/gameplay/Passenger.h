#pragma once
// Someone who rides in a car the hero drives. `rider` is his figure seated in
// the car (a child of it, hidden at first); it is shown once `waiting`, where
// he stood by the car, has been hidden: he has got in. Destinations and end
// zones that need him aboard (`needsPassenger`) take only a car he rides in.

#include "platform/core/TypeInfo.h"

class Passenger : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> rider;
  engine::Ref<engine::SceneObject> waiting;

  void start() override;
  void update() override;

  // Whether `vehicle` carries a Passenger who has got in.
  static bool ridesIn(const engine::SceneObject& vehicle);

  static void reflect(engine::TypeBuilder<Passenger>& t);
};
