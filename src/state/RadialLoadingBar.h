#pragma once
// Data holder of the loading overlays; their motion is the overlay's animation.

#include "platform/core/TypeInfo.h"

class RadialLoadingBar : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> loadingBar;
  float currentAmount = 0;
  float speed = 0;

  static void reflect(engine::TypeBuilder<RadialLoadingBar>& t);
};
