#pragma once
// A coloured shape filling its rectangle: a plain or rounded panel, an ellipse,
// or one of the generated icons (Icons.h) fitted into it. Panels may have a
// border. `fillAmount` shows only part of it: from the left, from the bottom,
// or clockwise from the top as a pie ("radial", for loading and cool-down rings).

#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/ui/UiDrawable.h"

namespace engine {

class Image : public Component, public UiDrawable {
 public:
  enum class Shape { Rect, Rounded, Ellipse };
  enum class Fill { Horizontal, Vertical, Radial };

  Color color;
  Shape shape = Shape::Rect;
  float cornerRadius = 12;  // canvas units, for "rounded"
  float borderWidth = 0;    // canvas units
  Color borderColor{0, 0, 0, 1};
  std::string icon;  // empty: the shape; else an icon name, drawn in `color`
  float fillAmount = 1;
  Fill fillMethod = Fill::Horizontal;
  bool raycastTarget = true;

  // Multiplies `color` this frame; set by the control that owns the image (a button's look).
  Color tint;

  void setColor(const Color& c) { color = c; }
  void setFillAmount(float amount) { fillAmount = amount; }
  void setIcon(std::string name) { icon = std::move(name); }

  void draw(OverlayPainter& painter, const UiNode& node, UiFonts& fonts) override;
  bool blocksPointer() const override { return raycastTarget; }

  static void reflect(TypeBuilder<Image>& t);
};

// Component-wise product of two colours.
Color operator*(const Color& a, const Color& b);

}  // namespace engine
