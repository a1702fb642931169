#pragma once
// A TrueType face (stb_truetype) baked into glyph atlases, one per pixel size,
// on first use. Covers Latin-1 and common punctuation; other characters draw
// as "?".

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/Overlay.h"
#include "platform/ui/Rect.h"

namespace engine {

struct Glyph {
  Rect quad;  // pixels relative to the pen on the baseline (y down)
  Rect uv;
  float advance = 0;
};

struct FontAtlas {
  int pixelSize = 0;
  float ascent = 0;   // above the baseline, positive
  float descent = 0;  // below the baseline, positive
  float lineGap = 0;
  OverlayTexture texture;  // white, coverage in alpha
  std::unordered_map<char32_t, Glyph> glyphs;

  float lineHeight() const { return ascent + descent + lineGap; }
  // The glyph for `c`, or the one for "?" when the face has none baked.
  const Glyph& glyph(char32_t c) const;
};

class Font {
 public:
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 128;
  // Atlases kept at once; the least recently used goes first.
  static constexpr size_t kMaxAtlases = 12;

  // nullptr (and `error`) when the file cannot be read or is not a font.
  static std::unique_ptr<Font> load(const std::filesystem::path& file, std::string* error);
  ~Font();

  // The atlas for `pixelSize` (clamped to the limits above), baked on first use.
  const FontAtlas& atlas(int pixelSize);
  // Drops the least recently used atlases beyond kMaxAtlases. Only between
  // overlay builds: a list being built may point at any atlas.
  void trim();

 private:
  struct Face;
  explicit Font(std::unique_ptr<Face> face);
  std::unique_ptr<FontAtlas> bake(int pixelSize) const;

  std::unique_ptr<Face> face_;
  std::map<int, std::unique_ptr<FontAtlas>> atlases_;
  std::map<int, uint64_t> lastUse_;
  uint64_t useCounter_ = 0;
};

}  // namespace engine
