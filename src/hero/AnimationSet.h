#pragma once
// A swinging pole: its animator's "goBack" is true for `time` seconds, then
// false for `time` seconds, for ever (the first switch `time` seconds after the
// start); a pole touched by the hero lifts ("goUp", never set back).

#include "platform/anim/Animator.h"
#include "platform/core/TypeInfo.h"

class AnimationSet : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  float time = 4;

  void start() override;
  void onTriggerEnter(engine::SceneObject& other) override;

  void goBack();
  void goBackAgain();

  static void reflect(engine::TypeBuilder<AnimationSet>& t);
};
