#pragma once
// A text label: DejaVu Sans (regular or bold) at `fontSize` canvas units,
// aligned in its rectangle, wrapped at word boundaries when `wrap` is set, with
// an optional outline that keeps it readable over the city.

#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawable.h"

namespace engine {

class Text : public Component, public UiDrawable {
 public:
  std::string text;
  float fontSize = 24;
  bool bold = false;
  Color color;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;
  bool outline = false;
  Color outlineColor{0, 0, 0, 0.85f};
  float outlineWidth = 1.5f;  // canvas units
  bool raycastTarget = false;

  void setText(std::string value) { text = std::move(value); }
  std::string getText() { return text; }

  // The glyphs as they would be drawn in `node` (empty when the font is missing).
  TextLayout layout(const UiNode& node, UiFonts& fonts, const FontAtlas** atlas = nullptr) const;

  void draw(OverlayPainter& painter, const UiNode& node, UiFonts& fonts) override;
  bool blocksPointer() const override { return raycastTarget; }

  static void reflect(TypeBuilder<Text>& t);
};

}  // namespace engine
