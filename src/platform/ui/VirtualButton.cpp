/*
 * Tracks two things: the finger holding the button, and whether onPress was the last call run.
 * Finger events pass through write(), which sets the Input button and runs the calls, while
 * update() watches that same button for keys when no finger is down. Both paths share pressed_, so
 * onPress and onRelease alternate even when a finger and a key overlap.
 */
#include "platform/ui/VirtualButton.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

namespace engine {

bool VirtualButton::pointerPressed(const PointerEvent& e) {
  if (held()) return false;
  pointer_ = e.pointerId;
  write(true);
  return true;
}

void VirtualButton::pointerReleased(const PointerEvent& e, bool) {
  if (e.pointerId != pointer_) return;
  pointer_ = -1;
  write(false);
}

void VirtualButton::update() {
  if (held()) return;  // a finger's press and release run the calls themselves
  const Input* input = engine().subsystem<Input>();
  if (!input) return;
  // Needs the moment of pressing, so a key already down when the button appears does not run
  // onPress.
  if (!pressed_ && input->buttonDown(buttonName)) {
    pressed_ = true;
    runButtonCalls(onPress, *this, "onPress");
  } else if (pressed_ && !input->button(buttonName)) {
    pressed_ = false;
    runButtonCalls(onRelease, *this, "onRelease");
  }
}

void VirtualButton::onDisable() {
  // A held finger must also clear the Input button, hence write(); a key's own state is left alone
  // and just the calls are run.
  if (held()) {
    pointer_ = -1;
    write(false);
  } else if (pressed_) {  // held by a key: the calls see it let go
    pressed_ = false;
    runButtonCalls(onRelease, *this, "onRelease");
  }
}

void VirtualButton::write(bool down) {
  if (Input* input = engine().subsystem<Input>())
    input->setButton(buttonName, down, InputSource::OnScreen);
  if (pressed_ == down) return;  // a key pressed it already, or still holds it
  pressed_ = down;
  runButtonCalls(down ? onPress : onRelease, *this, down ? "onPress" : "onRelease");
}

void VirtualButton::applyLook() {
  if (Image* image = getComponent<Image>()) image->tint = held() ? pressedColor : Color{};
}

void VirtualButton::reflect(TypeBuilder<VirtualButton>& t) {
  t.field("buttonName", &VirtualButton::buttonName)
      .field("pressedColor", &VirtualButton::pressedColor)
      .field("onPress", &VirtualButton::onPress)
      .field("onRelease", &VirtualButton::onRelease);
}

}  // namespace engine

SKY_COMPONENT(engine::VirtualButton)
