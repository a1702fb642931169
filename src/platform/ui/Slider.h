#pragma once
// A slider: a value between `minValue` and `maxValue` shown as a filled track
// with a round handle. Pressing or dragging on it sets the value from the
// pointer; each change runs `onValueChanged`. A slider that is not
// `interactable` only shows its value (a health bar).

#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/UiDrawable.h"
#include "platform/ui/ValueCall.h"

namespace engine {

class Slider : public Component, public UiDrawable, public PointerTarget {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  bool interactable = true;
  Direction direction = Direction::LeftToRight;
  std::vector<ValueCall> onValueChanged;
  Color backgroundColor{0.15f, 0.15f, 0.18f, 0.85f};
  Color fillColor{0.25f, 0.65f, 1.0f, 1};
  Color handleColor{1, 1, 1, 1};
  float handleSize = 28;        // canvas units; 0 draws no handle
  float trackThickness = 0.4f;  // of the rectangle's short side

  // Sets the value (clamped, rounded when `wholeNumbers`); runs the calls if it changed.
  void setValue(float v);
  // Sets it without running the calls.
  void setValueWithoutNotify(float v);
  float getValue() { return value; }
  // 0 at `minValue`, 1 at `maxValue`.
  float normalizedValue() const;

  void draw(OverlayPainter& painter, const UiNode& node, UiFonts& fonts) override;
  bool blocksPointer() const override { return true; }
  bool pointerPressed(const PointerEvent& e) override;
  void pointerDragged(const PointerEvent& e) override;

  static void reflect(TypeBuilder<Slider>& t);

 private:
  float constrain(float v) const;
  void setFromPointer(const PointerEvent& e);
};

}  // namespace engine
