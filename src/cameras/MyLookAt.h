#pragma once
// A direction arrow: after every frame it turns towards its target and shows
// the distance ("Targets: 12 M"); within 2 units of the target it hides itself.
// When its target is removed it turns to the nearest enemy still alive, or
// hides when none is left.

#include "platform/core/TypeInfo.h"
#include "platform/ui/Text.h"

class MyLookAt : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  float distance = 0;
  engine::Ref<engine::Text> distTxt;

  void lateUpdate() override;

  // "Targets: " + the distance rounded to the nearest whole number (halves to even) + " M".
  static std::string distanceText(float distance);

  static void reflect(engine::TypeBuilder<MyLookAt>& t);
};
