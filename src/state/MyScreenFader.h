#pragma once
// Covers the screen for a moment so a switch behind it is not seen: shows the
// overlay (first child), sets "start", and after `transitionTime` seconds of
// game time sets "resume" through the delayed call "endFade".

#include "platform/anim/Animator.h"
#include "platform/core/TypeInfo.h"

class MyScreenFader : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  float transitionTime = 2.5f;

  void start() override;
  void startFade();
  void endFade();

  static void reflect(engine::TypeBuilder<MyScreenFader>& t);
};
