#pragma once
// Gives every button its click, in one place: while enabled, each click of any
// button (by pointer, key, controller or focus) plays the AudioSource on this
// object. One per scene, on the scene's click sound.

#include "platform/core/TypeInfo.h"

class ButtonClicks : public engine::Component {
 public:
  void onEnable() override;
  void onDisable() override;

  static void reflect(engine::TypeBuilder<ButtonClicks>&) {}
};
