#pragma once
// The game engine the benchmarks run (every registered subsystem and the
// game's content), and where a subsystem's timings stand.

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/SubsystemRegistry.h"

namespace bench {

// `o` with the game's content folder.
inline std::unique_ptr<engine::Engine> makeGameEngine(engine::EngineOptions o = {}) {
  o.contentRoots = {SKYGUARD_CONTENT_DIR};
  auto e = std::make_unique<engine::Engine>(o);
  engine::addRegisteredSubsystems(*e);
  return e;
}

// Where subsystem `T` stands in the engine's order (its slot in the per-frame timings).
template <class T>
size_t subsystemIndex(engine::Engine& e) {
  for (size_t k = 0; k < e.subsystems().size(); ++k)
    if (dynamic_cast<T*>(e.subsystems()[k].get())) return k;
  return 0;
}

}  // namespace bench
