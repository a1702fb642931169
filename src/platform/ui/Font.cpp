/*
 * Loads a TrueType file and bakes its glyphs into square textures, one per pixel size, with the
 * quads and advances that place them. atlas() bakes on a miss and stamps each request with a
 * rising counter, by which trim() finds the oldest to drop. A reference from atlas() holds until
 * trim() drops that size or the font is destroyed.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

// Private copies: the renderer's libraries may carry their own. Static, so the
// parts this file does not use are unused functions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

struct Range {
  char32_t first;
  int count;
};
// Printable ASCII, Latin-1, dashes, quotes, bullet, ellipsis, euro.
constexpr Range kRanges[] = {{0x20, 95},  {0xA0, 96},  {0x2013, 2}, {0x2018, 6},
                             {0x2022, 1}, {0x2026, 1}, {0x20AC, 1}};

// Each baked texture gets a version no other texture has, so a renderer that
// caches by pointer and version never mistakes a new atlas for a dropped one.
uint64_t nextTextureVersion() {
  // Atomic, so bakes on different threads would still get different numbers.
  static std::atomic<uint64_t> version{1};
  return version++;
}

}  // namespace

struct Font::Face {
  // `info` points into these bytes and reads them on each bake, so they must not move or change
  // after stbtt_InitFont.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

const Glyph& FontAtlas::glyph(char32_t c) const {
  if (auto it = glyphs.find(c); it != glyphs.end()) return it->second;
  // "?" lies in the first baked range, so an atlas from bake() has it; at() would throw on an
  // unfilled one.
  return glyphs.at(U'?');
}

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, std::string* error) {
  auto face = std::make_unique<Face>();
  std::ifstream in(file, std::ios::binary);
  face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (face->data.empty()) {
    if (error) *error = "cannot read font " + file.string();
    return nullptr;
  }
  // Index 0 picks the first face when the file is a collection.
  const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
    if (error) *error = file.string() + " is not a TrueType font";
    return nullptr;
  }
  return std::unique_ptr<Font>(new Font(std::move(face)));
}

const FontAtlas& Font::atlas(int pixelSize) {
  // Clamped before it serves as a key, so sizes 2 and 4 share one atlas.
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  // Stamped on hits too, so both maps hold the same sizes, which trim() relies on.
  lastUse_[pixelSize] = ++useCounter_;
  auto& slot = atlases_[pixelSize];
  if (!slot) slot = bake(pixelSize);
  return *slot;
}

void Font::trim() {
  while (atlases_.size() > kMaxAtlases) {
    auto oldest = std::min_element(lastUse_.begin(), lastUse_.end(),
                                   [](auto& a, auto& b) { return a.second < b.second; });
    // Goes first, because erasing `oldest` from lastUse_ ends the iterator that supplies the key.
    atlases_.erase(oldest->first);
    lastUse_.erase(oldest);
  }
}

std::unique_ptr<FontAtlas> Font::bake(int pixelSize) const {
  auto atlas = std::make_unique<FontAtlas>();
  atlas->pixelSize = pixelSize;
  const float scale = stbtt_ScaleForPixelHeight(&face_->info, float(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
  atlas->ascent = ascent * scale;
  // stb_truetype gives the descent as a negative number below the baseline; the atlas keeps it
  // positive.
  atlas->descent = -descent * scale;
  atlas->lineGap = gap * scale;

  int glyphCount = 0;
  for (const Range& r : kRanges) glyphCount += r.count;
  // One flat array for all ranges. Each range keeps a pointer to its own slice, so the vector must
  // not grow after this.
  std::vector<stbtt_packedchar> packed(glyphCount);
  std::vector<stbtt_pack_range> ranges;
  int at = 0;
  for (const Range& r : kRanges) {
    stbtt_pack_range pr{};
    pr.font_size = float(pixelSize);
    pr.first_unicode_codepoint_in_range = int(r.first);
    pr.num_chars = r.count;
    pr.chardata_for_range = packed.data() + at;
    ranges.push_back(pr);
    at += r.count;
  }
  // Start from a square that roughly fits (an average glyph covers under half
  // of its em square) and grow until everything packs.
  int side = 64;
  while (side * side < glyphCount * pixelSize * pixelSize * 9 / 20) side *= 2;
  // At 16 pixels the 202 glyphs ask for 202 * 256 * 9 / 20 = 23270 texels, so the side goes 64,
  // 128, 256 before the first try.
  std::vector<unsigned char> alpha;
  for (;; side *= 2) {
    alpha.assign(size_t(side) * side, 0);
    stbtt_pack_context pc;
    // The 0 means rows without gaps, and the 1 a pixel of padding that keeps neighbouring glyphs
    // apart when the texture is filtered.
    if (!stbtt_PackBegin(&pc, alpha.data(), side, side, 0, 1, nullptr)) break;
    const bool fits =
        stbtt_PackFontRanges(&pc, face_->data.data(), 0, ranges.data(), int(ranges.size())) != 0;
    stbtt_PackEnd(&pc);
    // 4096 is the last side tried, whether or not everything fits, so the loop ends.
    if (fits || side >= 4096) break;
  }

  atlas->texture.width = side;
  atlas->texture.height = side;
  atlas->texture.rgba.resize(alpha.size() * 4);
  for (size_t i = 0; i < alpha.size(); ++i) {
    uint8_t* p = &atlas->texture.rgba[i * 4];
    // White even where nothing is drawn, so filtering at a glyph's edge blends only the alpha.
    p[0] = p[1] = p[2] = 255;
    p[3] = alpha[i];
  }
  atlas->texture.version = nextTextureVersion();

  at = 0;
  for (const Range& r : kRanges)
    for (int i = 0; i < r.count; ++i, ++at) {
      float x = 0, y = 0;
      stbtt_aligned_quad q;
      // Starting from a pen at 0,0 makes the quad relative to the pen and leaves the advance in x.
      // `at` follows the same range order as the packing above.
      stbtt_GetPackedQuad(packed.data(), side, side, at, &x, &y, &q, 0);
      Glyph g;
      g.quad = {{q.x0, q.y0}, {q.x1, q.y1}};
      g.uv = {{q.s0, q.t0}, {q.s1, q.t1}};
      g.advance = x;
      atlas->glyphs[r.first + char32_t(i)] = g;
    }
  return atlas;
}

}  // namespace engine
