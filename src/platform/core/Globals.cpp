/*
 * Finds registered fields by exact name; among duplicates, the one added first wins.
 */
#include "platform/core/Globals.h"

namespace engine {

Globals& Globals::instance() {
  static Globals g;
  return g;
}

const Globals::Entry* Globals::find(std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace engine
