/*
 * Turns UTF-8 text into placed glyph quads and line records. layoutText() decodes the bytes to
 * code points, has breakLines() cut them into index spans, then trims, measures, aligns and places
 * each span. Advances are scaled the same way while breaking and while placing, so both steps
 * agree on widths.
 */
#include "platform/ui/TextLayout.h"

#include <cmath>
#include <string>

namespace engine {

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = s[i];
    // The high bits of the first byte tell how many bytes follow. For C3 A9, C3 >> 5 is 6, so one
    // follows: 3 * 64 + 41 = 233. A stray continuation byte gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0 && i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char n = s[i + k];
      ok = (n >> 6) == 2;
      c = (c << 6) | (n & 0x3F);
    }
    if (!ok) {
      // Bad input costs one replacement character and one byte, so decoding picks up again at the
      // next byte and the loop still ends.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

namespace {

struct LineSpan {
  size_t begin, end;  // code point indices, end exclusive
};

// Splits into lines: at '\n' and, when wrapping, where the next word no longer fits.
std::vector<LineSpan> breakLines(const FontAtlas& atlas, const std::u32string& text, float maxWidth,
                                 bool wrap, float scale) {
  std::vector<LineSpan> lines;
  size_t begin = 0, lastSpace = std::u32string::npos;
  float width = 0;
  // Runs one step past the end so that the last line closes like one ended by '\n'. Empty text
  // therefore gives one empty span, and a trailing newline adds an empty last line.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U'\n') {
      lines.push_back({begin, i});
      begin = i + 1;
      width = 0;
      lastSpace = std::u32string::npos;
      continue;
    }
    const char32_t c = text[i];
    const float advance = atlas.glyph(c).advance * scale;
    // A space never starts a new line itself; it may hang over the edge.
    if (c == U' ') {
      lastSpace = i;
      width += advance;
      continue;
    }
    // Requiring i > begin puts at least one code point on each wrapped line, even in a box
    // narrower than a glyph.
    if (wrap && width + advance > maxWidth && i > begin) {
      if (lastSpace != std::u32string::npos && lastSpace > begin) {
        lines.push_back({begin, lastSpace});
        begin = lastSpace + 1;
      } else {
        lines.push_back({begin, i});  // a word wider than the box breaks where it must
        begin = i;
      }
      lastSpace = std::u32string::npos;
      width = 0;
      // After a break at a space, the letters between it and i already belong to the new line and
      // are measured again. After a break inside a word this adds nothing.
      for (size_t k = begin; k < i; ++k) width += atlas.glyph(text[k]).advance * scale;
    }
    width += advance;
  }
  return lines;
}

}  // namespace

TextLayout layoutText(const FontAtlas& atlas, std::string_view utf8, const Rect& box,
                      TextAnchor anchor, bool wrap, float lineSpacing, float scale) {
  TextLayout out;
  const std::u32string text = decodeUtf8(utf8);
  const std::vector<LineSpan> spans = breakLines(atlas, text, box.size().x, wrap, scale);
  const float lineHeight = atlas.lineHeight() * lineSpacing * scale;
  const float ascent = atlas.ascent * scale;
  // There is at least one span, so size() - 1 cannot wrap. Two lines of height 20 with ascent 15
  // and descent 4 give 39.
  const float blockHeight = (spans.size() - 1) * lineHeight + ascent + atlas.descent * scale;
  // The anchors count in rows of three: 5 gives column 2 and row 1, the right edge at middle
  // height.
  const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  float top = box.min.y;
  if (row == 1) top = box.center().y - blockHeight * 0.5f;
  if (row == 2) top = box.max.y - blockHeight;

  for (size_t n = 0; n < spans.size(); ++n) {
    // Trailing spaces are dropped before measuring, as they would shift centred and right-aligned
    // lines.
    size_t end = spans[n].end;
    while (end > spans[n].begin && text[end - 1] == U' ') --end;
    TextLine line;
    line.firstGlyph = out.glyphs.size();
    for (size_t i = spans[n].begin; i < end; ++i)
      line.width += atlas.glyph(text[i]).advance * scale;
    // Rounded from the exact offset of line n, so rounding errors do not add up down the block.
    line.baseline = std::round(top + ascent + n * lineHeight);
    float pen = box.min.x;
    if (column == 1) pen = box.center().x - line.width * 0.5f;
    if (column == 2) pen = box.max.x - line.width;
    pen = std::round(pen);
    for (size_t i = spans[n].begin; i < end; ++i) {
      const Glyph& g = atlas.glyph(text[i]);
      // Spaces move the pen but add no quad, so glyphCount can be less than the number of code
      // points in the line.
      if (text[i] != U' ') {
        const Vec2 at{pen, line.baseline};
        out.glyphs.push_back({{g.quad.min * scale + at, g.quad.max * scale + at}, g.uv});
      }
      pen += g.advance * scale;
    }
    line.glyphCount = out.glyphs.size() - line.firstGlyph;
    out.lines.push_back(line);
  }
  return out;
}

}  // namespace engine
