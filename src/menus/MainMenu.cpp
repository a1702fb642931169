#include "menus/MainMenu.h"

#include "ads/QorvAdHandler.h"
#include "menus/BgSoundController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "state/GameConstants.h"
#include "state/InputActions.h"
#include "state/PlayerSettings.h"

void MainMenu::start() {
  engine().clock().setTimeScale(1);
  auto& settings = engine().settings();
  // First launch: only level 1 is open. Saved with the rest of the store on quit.
  if (!settings.hasKey(GameConstants::unlockedLevels))
    settings.setInt(GameConstants::unlockedLevels, 1);
  engine().app().setOrientation(engine::AppServices::Orientation::LandscapeLeft);
  // The music as the player left it: both sliders show the stored volume and the music plays
  // at it, after a level too.
  const float volume = PlayerSettings::musicVolume(settings);
  for (auto& slider : musicSlider)
    if (slider) slider->setValueWithoutNotify(volume);
  if (auto* music = keptMusic()) music->setVolume(volume);
  PlayerSettings::applyEffectsVolume(engine());
}

engine::AudioSource* MainMenu::keptMusic() {
  BgSoundController* keeper = engine().world().findObjectOfType<BgSoundController>();
  return keeper ? keeper->getComponent<engine::AudioSource>() : nullptr;
}

void MainMenu::update() {
  auto* input = engine().subsystem<engine::Input>();
  // The back key's release, unless a button (a panel's close, the screen one came from) has
  // already used that press.
  if (input && input->buttonUp(InputActions::Cancel) && exitPanel) exitPanel->setActive(true);
}

void MainMenu::toCharacterSelection() {
  QorvAdHandler::showPlayButtonInterstitial();
  engine().scenes().requestLoad(SceneNames::CharacterSelection);
}

void MainMenu::toVehicleSelection() {
  QorvAdHandler::showPlayButtonInterstitial();
  engine().scenes().requestLoad(SceneNames::VehicleSelection);
}

void MainMenu::toSelection() {
  QorvAdHandler::showPlayButtonInterstitial();
  engine().scenes().requestLoad(SceneNames::Selection);
}

void MainMenu::toLevelSelection() {
  if (loading) loading->setActive(true);
  invoke("levels", levelsAfter);
  QorvAdHandler::showMREC();
}

// Second half of toLevelSelection: requests the scene and takes down the rectangle that was shown
// there.
void MainMenu::levels() {
  engine().scenes().requestLoad(SceneNames::LevelSelection);
  QorvAdHandler::hideMREC();
}

void MainMenu::ad() {
  QorvAdHandler::showPlayButtonInterstitial();
}

void MainMenu::RateUs() {
  engine().app().openURL(GameConstants::rateUsLink);
}

void MainMenu::toggleExitScreen(bool val) {
  if (exitPanel) exitPanel->setActive(val);
}

void MainMenu::YesExit() {
  engine().app().quit();
}

void MainMenu::NoResumePlay() {
  if (exitPanel) exitPanel->setActive(false);
}

void MainMenu::handleMusic() {
  auto* music = keptMusic();
  // Entry 1 is applied last and so decides; the scene keeps both sliders on one value.
  for (size_t i = 0; i < musicSlider.size() && i < 2; ++i)
    if (musicSlider[i]) {
      if (music) music->setVolume(musicSlider[i]->getValue());
      PlayerSettings::setMusicVolume(engine().settings(), musicSlider[i]->getValue());
    }
}

void MainMenu::reflect(engine::TypeBuilder<MainMenu>& t) {
  t.field("exitPanel", &MainMenu::exitPanel)
      .field("loading", &MainMenu::loading)
      .field("levelsAfter", &MainMenu::levelsAfter)
      .field("musicSlider", &MainMenu::musicSlider)
      .op("toCharacterSelection", &MainMenu::toCharacterSelection)
      .op("toVehicleSelection", &MainMenu::toVehicleSelection)
      .op("toSelection", &MainMenu::toSelection)
      .op("toLevelSelection", &MainMenu::toLevelSelection)
      .op("levels", &MainMenu::levels)
      .op("ad", &MainMenu::ad)
      .op("RateUs", &MainMenu::RateUs)
      .op("toggleExitScreen", &MainMenu::toggleExitScreen)
      .op("YesExit", &MainMenu::YesExit)
      .op("NoResumePlay", &MainMenu::NoResumePlay)
      .op("handleMusic", &MainMenu::handleMusic);
}

SKY_COMPONENT(MainMenu)
