#pragma once
// Controller of the "MainMenu" scene: prepares the shared state when the scene
// starts, leads to the hero, vehicle, garage and level screens, opens the
// store's rating page, asks before quitting when the back key is released, and
// applies the music sliders to the background music.

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Slider.h"

class MainMenu : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> exitPanel;
  engine::Ref<engine::SceneObject> loading;
  float levelsAfter = 3.5f;  // Play: the loading pause before the level selection, in seconds
  std::vector<engine::Ref<engine::Slider>> musicSlider;

  void start() override;
  void update() override;

  void toCharacterSelection();
  void toVehicleSelection();
  void toSelection();
  void toLevelSelection();
  void levels();
  void ad();
  void RateUs();
  void toggleExitScreen(bool val);
  void YesExit();
  void NoResumePlay();
  void handleMusic();

  static void reflect(engine::TypeBuilder<MainMenu>& t);

 private:
  engine::AudioSource* keptMusic();
};
