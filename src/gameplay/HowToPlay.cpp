/*
 * Picks one of three stored texts by the input device last used and puts it into the linked text
 * object, on enabling and again on every update, so the wording changes with the device.
 */
#include "gameplay/HowToPlay.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

void HowToPlay::onEnable() {
  showHints();
}

void HowToPlay::update() {
  showHints();
}

void HowToPlay::showHints() {
  if (!hints) {
    engine::log().contentError(describe(), "hints is not set");
    setEnabled(false);
    return;
  }
  const engine::Input* input = engine().subsystem<engine::Input>();
  // Touch is the fallback, both without an input subsystem and for a device not named below.
  const engine::InputSource device = input ? input->lastDevice() : engine::InputSource::Touch;
  const std::string& text =
      device == engine::InputSource::Keyboard || device == engine::InputSource::Mouse
          ? keyboardHints
      : device == engine::InputSource::Gamepad ? controllerHints
                                               : touchHints;
  // Writing only on a difference spares the text object a set on every update.
  if (hints->getText() != text) hints->setText(text);
}

void HowToPlay::reflect(engine::TypeBuilder<HowToPlay>& t) {
  t.field("hints", &HowToPlay::hints)
      .field("touchHints", &HowToPlay::touchHints)
      .field("keyboardHints", &HowToPlay::keyboardHints)
      .field("controllerHints", &HowToPlay::controllerHints);
}

SKY_COMPONENT(HowToPlay)
