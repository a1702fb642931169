/*
 * Keeps one click listener registered under this component while it is enabled; the AudioSource is
 * looked up at each click, so without one nothing plays.
 */
#include "menus/ButtonClicks.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

void ButtonClicks::onEnable() {
  if (auto* ui = engine().subsystem<engine::UiSystem>())
    ui->addClickListener(this, [this] {
      if (auto* sound = getComponent<engine::AudioSource>()) sound->play();
    });
}

void ButtonClicks::onDisable() {
  if (auto* ui = engine().subsystem<engine::UiSystem>()) ui->removeClickListener(this);
}

SKY_COMPONENT(ButtonClicks)
