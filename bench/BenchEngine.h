#pragma once
// The game engine the benchmarks run: every registered subsystem and the
// game's content.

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

}  // namespace bench
