/*
 * Lays a string out in a node's rectangle and paints its glyphs as textured quads. draw() gets its
 * glyphs from layout(), so a caller that measures with layout() sees the same positions. The
 * chosen atlas comes back through an optional pointer.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiFonts.h"

namespace engine {

TextLayout Text::layout(const UiNode& node, UiFonts& fonts, const FontAtlas** atlasOut) const {
  Font* font = fonts.get(bold);
  // This return leaves atlasOut untouched, so a caller must set its pointer to null beforehand, as
  // draw() does, to notice that nothing was laid out.
  if (!font || text.empty()) return {};
  // Font size 24 at unit 1.5 asks for 36 pixels; the lower limit keeps tiny text from asking for
  // an atlas of size 0.
  const float pixels = std::max(1.0f, fontSize * node.unit);
  const FontAtlas& atlas = font->atlas(static_cast<int>(std::lround(pixels)));
  if (atlasOut) *atlasOut = &atlas;
  // Beyond the largest atlas the glyphs are drawn enlarged.
  const float scale = pixels > Font::kMaxPixelSize ? pixels / atlas.pixelSize : 1.0f;
  return layoutText(atlas, text, node.rect, alignment, wrap, lineSpacing, scale);
}

void Text::draw(OverlayPainter& p, const UiNode& node, UiFonts& fonts) {
  const FontAtlas* atlas = nullptr;
  const TextLayout laid = layout(node, fonts, &atlas);
  if (!atlas) return;
  if (outline) {
    // The glyphs stamped in eight directions behind the face make the outline.
    const float w = std::max(1.0f, outlineWidth * node.unit);
    Color edge = outlineColor;
    // Fading the text fades its outline with it: 0.85 at a text alpha of 0.5 becomes 0.425.
    edge.a *= color.a;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        if (!dx && !dy) continue;
        // 0.7071 is 1 / sqrt(2), so diagonal copies lie as far out as straight ones: w = 2 gives
        // offsets of about 1.41 on both axes.
        const Vec2 off = Vec2(dx, dy) * (dx && dy ? w * 0.7071f : w);
        for (const PlacedGlyph& g : laid.glyphs)
          p.texturedQuad(&atlas->texture, {g.quad.min + off, g.quad.max + off}, g.uv, edge);
      }
  }
  // Drawn after all outline copies, so no glyph's outline covers its neighbour's face.
  for (const PlacedGlyph& g : laid.glyphs) p.texturedQuad(&atlas->texture, g.quad, g.uv, color);
}

void Text::reflect(TypeBuilder<Text>& t) {
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("bold", &Text::bold)
      .field("color", &Text::color)
      .enumField("alignment", &Text::alignment,
                 {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
                  "middleRight", "lowerLeft", "lowerCenter", "lowerRight"})
      .field("wrap", &Text::wrap)
      .field("lineSpacing", &Text::lineSpacing)
      .field("outline", &Text::outline)
      .field("outlineColor", &Text::outlineColor)
      .field("outlineWidth", &Text::outlineWidth)
      .field("raycastTarget", &Text::raycastTarget)
      .op("setText", &Text::setText)
      .op("getText", &Text::getText);
}

}  // namespace engine

SKY_COMPONENT(engine::Text)
