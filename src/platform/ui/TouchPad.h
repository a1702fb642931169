#pragma once
// An invisible drag area for looking around: while a finger that pressed on it
// moves, its movement in canvas units times `sensitivity` is written to
// "Mouse X" (right positive) and "Mouse Y" (up positive) each frame; 0 when it
// rests or nothing drags. Give it an Image to see it.

#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/ui/PointerTarget.h"

namespace engine {

class TouchPad : public Component, public PointerTarget {
 public:
  std::string horizontalAxis = "Mouse X";
  std::string verticalAxis = "Mouse Y";
  float sensitivity = 0.1f;

  bool held() const { return pointer_ >= 0; }

  bool pointerPressed(const PointerEvent& e) override;
  void pointerDragged(const PointerEvent& e) override;
  void pointerReleased(const PointerEvent& e, bool inside) override;
  void onDisable() override;

  static void reflect(TypeBuilder<TouchPad>& t);

 private:
  void write(Vec2 v);
  int pointer_ = -1;
  Vec2 last_{0};
};

}  // namespace engine
