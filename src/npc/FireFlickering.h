#pragma once
// The light of a fire: its intensity follows smooth noise between
// `minIntensity` and `maxIntensity`; `random` gives each fire its own pattern.

#include "platform/core/TypeInfo.h"
#include "platform/render/Light.h"

class FireFlickering : public engine::Component {
 public:
  float random = 0;
  engine::Ref<engine::Light> light;
  float maxIntensity = 1.35f;
  float minIntensity = 0.9f;

  void start() override;
  void update() override;

  void FireLightFlickering();

  static void reflect(engine::TypeBuilder<FireFlickering>& t);
};
