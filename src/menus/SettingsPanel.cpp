/*
 * Moves three settings between the stored player settings and their widgets: start() fills the
 * widgets from the store, and each handler writes its change straight back. A widget left
 * unassigned is skipped.
 */
#include "menus/SettingsPanel.h"

#include "platform/core/Engine.h"
#include "state/PlayerSettings.h"

void SettingsPanel::start() {
  auto& settings = engine().settings();
  // Set without notifying, so that filling the sliders does not count as a change made by the
  // player.
  if (effectsSlider) effectsSlider->setValueWithoutNotify(PlayerSettings::effectsVolume(settings));
  if (lookSlider) lookSlider->setValueWithoutNotify(PlayerSettings::lookSpeed(settings));
  showInvert();
  PlayerSettings::applyEffectsVolume(engine());
}

void SettingsPanel::handleEffects() {
  if (!effectsSlider) return;
  // Stored before applying, because applyEffectsVolume() is given only the engine and not the new
  // volume.
  PlayerSettings::setEffectsVolume(engine().settings(), effectsSlider->getValue());
  PlayerSettings::applyEffectsVolume(engine());
}

void SettingsPanel::handleLook() {
  if (lookSlider) PlayerSettings::setLookSpeed(engine().settings(), lookSlider->getValue());
}

void SettingsPanel::toggleInvert() {
  auto& settings = engine().settings();
  PlayerSettings::setInvertY(settings, !PlayerSettings::invertY(settings));
  showInvert();
}

// Reads the stored value again, so the label follows the store and not a separate copy.
void SettingsPanel::showInvert() {
  if (invertLabel)
    invertLabel->setText(PlayerSettings::invertY(engine().settings()) ? "Invert look: ON"
                                                                      : "Invert look: OFF");
}

void SettingsPanel::reflect(engine::TypeBuilder<SettingsPanel>& t) {
  t.field("effectsSlider", &SettingsPanel::effectsSlider)
      .field("lookSlider", &SettingsPanel::lookSlider)
      .field("invertLabel", &SettingsPanel::invertLabel)
      .op("handleEffects", &SettingsPanel::handleEffects)
      .op("handleLook", &SettingsPanel::handleLook)
      .op("toggleInvert", &SettingsPanel::toggleInvert);
}

SKY_COMPONENT(SettingsPanel)
