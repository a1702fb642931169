/*
 * Swaps a waiting figure for a seated one and answers whether a vehicle has its passenger aboard.
 * The rider's own active flag is the whole state, so update and ridesIn need no separate record.
 */
#include "gameplay/Passenger.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void Passenger::start() {
  if (!rider) engine::log().contentError(describe(), "rider is not set");
  if (!waiting) engine::log().contentError(describe(), "waiting is not set");
}

void Passenger::update() {
  // Both flags are the objects' own, so hiding a parent of `waiting` does not count as getting in.
  if (rider && waiting && !rider->activeSelf() && !waiting->activeSelf()) rider->setActive(true);
}

bool Passenger::ridesIn(const engine::SceneObject& vehicle) {
  const auto* passenger = vehicle.getComponent<Passenger>();
  return passenger && passenger->rider && passenger->rider->activeSelf();
}

void Passenger::reflect(engine::TypeBuilder<Passenger>& t) {
  t.field("rider", &Passenger::rider).field("waiting", &Passenger::waiting);
}

SKY_COMPONENT(Passenger)
