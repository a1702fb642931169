#pragma once
// Subsystems register a factory here (in their own .cpp) so that the
// application and the tests build the same engine without a central list.
//   SKY_SUBSYSTEM(kOrderPhysics, [](const EngineOptions&) { return std::make_unique<Physics>(); })
// Lower order runs first in every frame-loop hook; the orders are listed in SubsystemOrder.h.

#include <functional>
#include <memory>

#include "platform/core/Macros.h"
#include "platform/core/Subsystem.h"
#include "platform/core/SubsystemOrder.h"

namespace engine {

struct EngineOptions;
class Engine;

using SubsystemFactory = std::function<std::unique_ptr<Subsystem>(const EngineOptions&)>;

void registerSubsystem(int order, SubsystemFactory factory);
// Adds every registered subsystem to `engine`, in order.
void addRegisteredSubsystems(Engine& engine);

}  // namespace engine

#define SKY_SUBSYSTEM(order, factory)                                                              \
  namespace {                                                                                      \
  [[maybe_unused]] const bool SKY_CONCAT(kSubsystem,                                               \
                                         __LINE__) = (::engine::registerSubsystem(order, factory), \
                                                      true);                                       \
  }
