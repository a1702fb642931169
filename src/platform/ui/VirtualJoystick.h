#pragma once
// The on-screen movement stick. A finger pressed on it drags the knob within
// the stick's circle; the knob's offset is written to the "Horizontal" and
// "Vertical" axes (right and up positive, length at most 1). Pressing and
// releasing run `onPress` / `onRelease`, set like button calls, e.g.
// {"target": "GameManager", "component": "GamePlayManager", "op": "toggleJoystick", "arg": true}.
// Hidden while held, it lets go: the axes return to 0 and `onRelease` runs.

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/UiDrawable.h"

namespace engine {

class VirtualJoystick : public Component, public UiDrawable, public PointerTarget {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  std::vector<ButtonCall> onPress;
  std::vector<ButtonCall> onRelease;
  Color baseColor{1, 1, 1, 0.25f};
  Color knobColor{1, 1, 1, 0.8f};
  float knobSize = 0.45f;  // of the stick's diameter

  bool held() const { return pointer_ >= 0; }
  // The knob's offset, each axis in [-1, 1].
  Vec2 value() const { return value_; }

  void draw(OverlayPainter& painter, const UiNode& node, UiFonts& fonts) override;
  bool blocksPointer() const override { return true; }
  bool pointerPressed(const PointerEvent& e) override;
  void pointerDragged(const PointerEvent& e) override;
  void pointerReleased(const PointerEvent& e, bool inside) override;
  void onDisable() override;

  static void reflect(TypeBuilder<VirtualJoystick>& t);

 private:
  void move(const PointerEvent& e);
  void writeAxes();
  void release();

  int pointer_ = -1;
  Vec2 value_{0};
};

}  // namespace engine
