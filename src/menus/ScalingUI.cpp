/*
 * Runs the pulse without an update method: each tween starts the opposite one when it finishes.
 */
#include "menus/ScalingUI.h"

#include "platform/kits/ScaleTween.h"

void ScalingUI::start() {
  ScaleUp();
}

void ScalingUI::ScaleUp() {
  // The callback holds a Ref and tests it, so the pulse simply ends if the component is gone when
  // the tween finishes.
  engine::Ref<ScalingUI> self(this);
  engine::tweenScale(object(), engine::Vec3(targetScale), targetTime, [self] {
    if (self) self->ScaleDown();
  });
}

void ScalingUI::ScaleDown() {
  engine::Ref<ScalingUI> self(this);
  engine::tweenScale(object(), engine::Vec3(1), targetTime, [self] {
    if (self) self->ScaleUp();
  });
}

void ScalingUI::reflect(engine::TypeBuilder<ScalingUI>& t) {
  t.field("targetScale", &ScalingUI::targetScale)
      .field("targetTime", &ScalingUI::targetTime)
      .op("ScaleUp", &ScalingUI::ScaleUp)
      .op("ScaleDown", &ScalingUI::ScaleDown);
}

SKY_COMPONENT(ScalingUI)
