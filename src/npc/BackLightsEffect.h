#pragma once
// Two sets of rear lights taking turns, `frequency` seconds each:
// "showFirstLight" <-> "showSecondLight". Entry i of each set is paired;
// entries of `secondLights` beyond `firstLights` are left alone.

#include <vector>

#include "platform/core/TypeInfo.h"

class BackLightsEffect : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> firstLights;
  std::vector<engine::Ref<engine::SceneObject>> secondLights;
  float frequency = 0.5f;

  void start() override;
  void showFirstLight();
  void showSecondLight();

  static void reflect(engine::TypeBuilder<BackLightsEffect>& t);

 private:
  void showSet(bool first);
};
