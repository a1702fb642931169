#include "platform/physics/BroadphaseOrder.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace engine {

std::vector<size_t> broadphaseInsertionOrder(size_t count) {
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), size_t{0});
  std::mt19937_64 shuffle(count);
  // Fisher-Yates by hand: std::shuffle's use of the generator differs between libraries.
  for (size_t i = count; i > 1; --i) std::swap(order[i - 1], order[shuffle() % i]);
  return order;
}

}  // namespace engine
