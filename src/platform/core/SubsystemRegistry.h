#pragma once
// Subsystems register a factory here (in their own .cpp) so that the
// application and the tests build the same engine without a central list.
//   SKY_SUBSYSTEM(100, [](const engine::EngineOptions&) { return std::make_unique<Physics>(); })
// Lower order runs first in every frame-loop hook.

#include <functional>
#include <memory>

#include "platform/core/Macros.h"
#include "platform/core/Subsystem.h"

namespace engine {

struct EngineOptions;
class Engine;

using SubsystemFactory = std::function<std::unique_ptr<Subsystem>(const EngineOptions&)>;

void registerSubsystem(int order, SubsystemFactory factory);
// Adds every registered subsystem to `engine`, in order.
void addRegisteredSubsystems(Engine& engine);

// Conventional orders.
inline constexpr int kOrderInput = 0;
inline constexpr int kOrderPhysics = 100;
inline constexpr int kOrderNavigation = 200;
inline constexpr int kOrderAnimation = 300;
inline constexpr int kOrderAudio = 400;
inline constexpr int kOrderRender = 500;

}  // namespace engine

#define SKY_SUBSYSTEM(order, factory)                                                              \
  namespace {                                                                                      \
  [[maybe_unused]] const bool SKY_CONCAT(kSubsystem,                                               \
                                         __LINE__) = (::engine::registerSubsystem(order, factory), \
                                                      true);                                       \
  }
