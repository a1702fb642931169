/*
 * Hands out numbered slots for pointers and reuses released ones, last released first. A
 * generation per slot tells its present owner from earlier ones.
 */
#include "platform/core/Handle.h"

#include <cstddef>
#include <vector>

namespace engine::handles {
namespace {

struct Slot {
  void* ptr = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
  std::vector<uint32_t> free;
  size_t live = 0;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

HandleId acquire(void* ptr) {
  Table& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].ptr = ptr;
  ++t.live;
  return {index, t.slots[index].generation};
}

void release(HandleId id) {
  Table& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return;
  Slot& s = t.slots[id.index];
  if (s.generation != id.generation) return;
  s.ptr = nullptr;
  // Outdates every id handed out for this slot: after release, {3, 1} no longer matches generation
  // 2, even once slot 3 is reused. A second release of the same id therefore does nothing.
  ++s.generation;
  t.free.push_back(id.index);
  --t.live;
}

void* lookup(HandleId id) {
  const Table& t = table();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.ptr : nullptr;
}

size_t liveCount() {
  return table().live;
}

}  // namespace engine::handles
