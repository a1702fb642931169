#pragma once
// A light: the sun (directional, shines along the object's forward axis, may
// cast shadows) or a point light with a range. Hide a light by disabling the
// component or deactivating its object; dim it through `intensity`.

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class Light : public Component {
 public:
  enum class Type { Directional, Point };

  ~Light() override;

  Type lightType = Type::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;      // point lights: no light beyond this distance
  bool shadows = false;  // directional lights only

  void onEnable() override;
  void onDisable() override;

  static void reflect(TypeBuilder<Light>& t);
};

}  // namespace engine
