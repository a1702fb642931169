#pragma once
// The traffic cars in play, counted and thinned or multiplied: for
// measuring how the city's cost grows with its traffic (benchmarks, tests).
// Not a component.

#include <vector>

namespace engine {
class World;
}
class Traffic;

class TrafficCars {
 public:
  // Every traffic car on the road (an active object carrying `Traffic`), in hierarchy order.
  static std::vector<Traffic*> all(engine::World& world);
  // Leaves `count` cars: the last ones beyond it are destroyed at the end of the
  // frame; missing ones are copies of the existing cars in turn, each started
  // elsewhere on its original's loop. Nothing to copy from: nothing added.
  static void setCount(engine::World& world, int count);
};
