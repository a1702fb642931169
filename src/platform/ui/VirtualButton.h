#pragma once
// An on-screen button that holds a named Input button ("Fire2" for the power)
// while a finger presses it, so game code reads it like a key:
// input.buttonDown("Fire2") in the frame of the press. Its look is the Image on
// its object, tinted by `pressedColor` while held. Pressing and releasing also run
// `onPress` / `onRelease`, set like button calls; so do a key's or a pad button's
// press and release of the same Input button while the button is shown and no
// finger holds it. Hidden while held, it lets go.

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerTarget.h"

namespace engine {

class VirtualButton : public Component, public PointerTarget {
 public:
  std::string buttonName = "Fire2";
  Color pressedColor{0.7f, 0.7f, 0.7f, 1};
  std::vector<ButtonCall> onPress;
  std::vector<ButtonCall> onRelease;

  bool held() const { return pointer_ >= 0; }

  bool pointerPressed(const PointerEvent& e) override;
  void pointerReleased(const PointerEvent& e, bool inside) override;
  void applyLook() override;
  void update() override;
  void onDisable() override;

  static void reflect(TypeBuilder<VirtualButton>& t);

 private:
  void write(bool down);
  int pointer_ = -1;
  bool pressed_ = false;  // onPress ran last (by a finger or a key), not yet onRelease
};

}  // namespace engine
