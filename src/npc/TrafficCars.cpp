/*
 * Finds the cars in a world by walking its objects for `Traffic`, and brings their number to a
 * wanted count. Surplus cars go from the end of that list, and missing ones are cloned from the
 * existing cars in turn.
 */
#include "npc/TrafficCars.h"

#include <algorithm>

#include "npc/Traffic.h"
#include "platform/core/World.h"
#include "platform/kits/SplinePathMover.h"

std::vector<Traffic*> TrafficCars::all(engine::World& world) {
  std::vector<Traffic*> cars;
  world.forEach(
      [&](engine::SceneObject& o) {
        if (auto* car = o.getComponent<Traffic>(); car && !o.isDestroying()) cars.push_back(car);
        return true;
      },
      false);
  return cars;
}

void TrafficCars::setCount(engine::World& world, int count) {
  std::vector<Traffic*> cars = all(world);
  const int have = static_cast<int>(cars.size());
  // A negative count acts as 0, so the index starts inside the list and every car goes.
  for (int i = std::max(count, 0); i < have; ++i) world.destroy(cars[i]->object());
  if (have == 0 || count <= have) return;
  const int missing = count - have;
  const int rounds = (missing + have - 1) / have;
  for (int j = 0; j < missing; ++j) {
    engine::SceneObject& original = cars[j % have]->object();
    engine::SceneObject& copy = world.instantiate(original, original.parent());
    const int round = j / have + 1;
    if (auto* mover = copy.getComponent<engine::SplinePathMover>()) {
      // Started a fraction of the loop further on than its original.
      const size_t n = mover->pointCount();
      // With 2 cars and 6 wanted, `rounds` is 2; on a path of 30 points the first copies shift by
      // 10 + 1 = 11 and the second by 20 + 2 = 22.
      const size_t shift = n * round / (rounds + 1) + static_cast<size_t>(round);
      if (n > 0) mover->startIndex = static_cast<int>((mover->startIndex + shift) % n);
    }
  }
}
