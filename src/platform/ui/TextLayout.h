#pragma once
// Places the glyphs of a UTF-8 string in a box: lines broken at '\n' and, when
// wrapping, between words (or inside a word longer than the box), each line
// aligned within the box. Text may run outside the box; nothing is cut.

#include <string_view>
#include <vector>

#include "platform/ui/Font.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct PlacedGlyph {
  Rect quad;  // window pixels
  Rect uv;
};

struct TextLine {
  size_t firstGlyph = 0;
  size_t glyphCount = 0;
  float width = 0;  // without trailing spaces
  float baseline = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // spaces take no glyph
  std::vector<TextLine> lines;
};

// `scale` enlarges the atlas's glyphs (text larger than the largest atlas).
TextLayout layoutText(const FontAtlas& atlas, std::string_view utf8, const Rect& box,
                      TextAnchor anchor, bool wrap, float lineSpacing = 1.0f, float scale = 1.0f);

// Code points of `utf8`; a malformed byte reads as U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

}  // namespace engine
