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

void VirtualButton::onDisable() {
  if (!held()) return;
  pointer_ = -1;
  write(false);
}

void VirtualButton::write(bool down) {
  if (Input* input = engine().subsystem<Input>())
    input->setButton(buttonName, down, InputSource::OnScreen);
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
