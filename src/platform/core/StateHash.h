#pragma once
// A hash of the world's state (names, active flags, positions, rotations, in
// hierarchy order), for determinism checks over a scripted run.

#include <cstdint>

namespace engine {
class World;
uint64_t stateHash(const World& world);
}  // namespace engine
