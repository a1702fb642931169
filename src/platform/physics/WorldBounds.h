#pragma once
// How far from the origin (on any axis) a dynamic body may go in this scene while the
// component is active: beyond it the body is brought back (see Physics::worldBounds).
// The engine's default holds again once it is disabled.

#include "platform/core/TypeInfo.h"

namespace engine {

class WorldBounds : public Component {
 public:
  float extent = 1000;  // metres

  void onEnable() override;
  void onDisable() override;
  void checkContent(std::vector<std::string>& problems) const override;

  static void reflect(TypeBuilder<WorldBounds>& t);
};

}  // namespace engine
