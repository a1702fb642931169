#pragma once
// The main menu's Settings panel beyond the music: the effects volume, the look speed and
// the inverted look, each shown as stored and stored as soon as it changes (PlayerSettings).

#include "platform/core/TypeInfo.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class SettingsPanel : public engine::Component {
 public:
  engine::Ref<engine::Slider> effectsSlider;
  engine::Ref<engine::Slider> lookSlider;
  engine::Ref<engine::Text> invertLabel;

  void start() override;

  void handleEffects();
  void handleLook();
  void toggleInvert();

  static void reflect(engine::TypeBuilder<SettingsPanel>& t);

 private:
  void showInvert();
};
