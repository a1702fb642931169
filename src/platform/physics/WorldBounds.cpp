/*
 * Hands `extent` to the engine's physics on enabling and puts the default back on disabling. The
 * value is read only then, so a later change to `extent` waits for the next enable.
 */
#include "platform/physics/WorldBounds.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace engine {

void WorldBounds::onEnable() {
  if (auto* physics = engine().subsystem<Physics>()) physics->setWorldBounds(extent);
}

void WorldBounds::onDisable() {
  if (auto* physics = engine().subsystem<Physics>())
    physics->setWorldBounds(Physics::kDefaultWorldBounds);
}

void WorldBounds::checkContent(std::vector<std::string>& problems) const {
  // The default is also the upper limit: it passes itself, while 0 is reported.
  if (!std::isfinite(extent) || !(extent > 0) || extent > Physics::kDefaultWorldBounds)
    problems.push_back(
        fmt::format("field \"extent\": must lie in (0, {}]", Physics::kDefaultWorldBounds));
}

void WorldBounds::reflect(TypeBuilder<WorldBounds>& t) {
  t.field("extent", &WorldBounds::extent);
}

}  // namespace engine

SKY_COMPONENT(engine::WorldBounds)
