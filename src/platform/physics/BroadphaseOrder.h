#pragma once
// The order in which to hand many new collision objects to the broadphase. Bullet's dynamic
// AABB tree inserts one leaf at a time without rebalancing, so objects added in spatial order
// (a row of walls, thousands of boxes along one object) grow it into a chain and make every
// insert walk all of it: quadratic. Bullet inserts each static object twice (when it is
// created, and again in reverse order when it settles into the tree of objects that do not
// move), so the order must be good both ways: a fixed shuffle keeps the tree about log n deep
// either way, and the same for every run.

#include <cstddef>
#include <vector>

namespace engine {

// A permutation of 0 .. count-1, the same for the same count.
std::vector<size_t> broadphaseInsertionOrder(size_t count);

}  // namespace engine
