/*
 * Checks how text becomes positioned glyphs and how a whole interface becomes triangles for
 * drawing. The layout tests share one font atlas, call layoutText with a box and an anchor, and
 * measure the lines and glyph quads that come back. The overlay tests load a real panel, have the
 * UiSystem build its draw list, and check that the draws, vertices and textures agree with each
 * other. Expected sizes come from the atlas or the box where possible, so few numbers depend on
 * the font.
 */
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFonts.h"
#include "platform/ui/UiSystem.h"
#include "support/TestEngine.h"

using engine::Rect;
using engine::TextAnchor;
using engine::Vec2;

namespace {

struct TextFixture : ::testing::Test {
  engine::UiFonts fonts{{SKYGUARD_CONTENT_DIR}};
  // Initialised through fonts, so it must stay declared after it: members are set up in the order
  // they are declared.
  const engine::FontAtlas& atlas = fonts.get(false)->atlas(20);

  // Starts inside out, so that the first glyph sets both corners. Text without glyphs leaves it
  // that way, so callers must pass text that draws something.
  static Rect bounds(const engine::TextLayout& l) {
    Rect b{Vec2(1e9f), Vec2(-1e9f)};
    for (auto& g : l.glyphs) b = {glm::min(b.min, g.quad.min), glm::max(b.max, g.quad.max)};
    return b;
  }
};

TEST_F(TextFixture, WrappingBreaksBetweenWordsWithinTheBox) {
  const Rect box{{10, 10}, {130, 300}};
  const auto wrapped = layoutText(atlas, "the quick brown fox jumps over the lazy dog", box,
                                  TextAnchor::UpperLeft, true);
  ASSERT_GE(wrapped.lines.size(), 3u);
  for (auto& line : wrapped.lines) EXPECT_LE(line.width, box.size().x);
  // Every letter is drawn once: 35 letters, no spaces.
  EXPECT_EQ(wrapped.glyphs.size(), 35u);
  // Lines are a whole number of pixels apart, hence the rounding of the font's line height.
  EXPECT_FLOAT_EQ(wrapped.lines[1].baseline - wrapped.lines[0].baseline,
                  std::round(atlas.lineHeight()));

  // With wrapping off the box's width does not break the line, and the text runs out past the
  // edge.
  const auto single = layoutText(atlas, "the quick brown fox jumps over the lazy dog", box,
                                 TextAnchor::UpperLeft, false);
  ASSERT_EQ(single.lines.size(), 1u);
  EXPECT_GT(single.lines[0].width, box.size().x);

  // A newline breaks the line even with wrapping off.
  const auto forced = layoutText(atlas, "one\ntwo", box, TextAnchor::UpperLeft, false);
  EXPECT_EQ(forced.lines.size(), 2u);

  // A single word wider than the box has no space to break at, so it has to be split between
  // letters.
  const auto longWord =
      layoutText(atlas, "Supercalifragilistic", {{0, 0}, {40, 100}}, TextAnchor::UpperLeft, true);
  EXPECT_GE(longWord.lines.size(), 3u);
  for (auto& line : longWord.lines) EXPECT_LE(line.width, 40.0f);
}

struct AlignCase {
  TextAnchor anchor;
  int column, row;  // 0 start, 1 centre, 2 end
};

TEST_F(TextFixture, AlignmentPlacesTheTextInTheBox) {
  const Rect box{{100, 100}, {400, 300}};
  const AlignCase cases[] = {
      {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0},
      {TextAnchor::MiddleRight, 2, 1}, {TextAnchor::MiddleCenter, 1, 1},
      {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerRight, 2, 2},
  };
  // The bounds come from the glyph quads, which need not fill the line's full height or advance,
  // so some slack is needed: at a pixel size of 20 it is 7 pixels.
  const float tol = atlas.pixelSize * 0.35f;
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    const Rect b = bounds(layoutText(atlas, "HIM", box, c.anchor, true));
    // The distances from the box's start, centre and end, in the order AlignCase numbers them.
    // MiddleRight has column 2 and row 1, so its right edge is held against x = 400 and its middle
    // against y = 200.
    const float x[] = {b.min.x - box.min.x, b.center().x - box.center().x, b.max.x - box.max.x};
    const float y[] = {b.min.y - box.min.y, b.center().y - box.center().y, b.max.y - box.max.y};
    EXPECT_NEAR(x[c.column], 0, tol);
    EXPECT_NEAR(y[c.row], 0, tol);
  }
}

TEST_F(TextFixture, EmptyAndMalformedTextLayOutSafely) {
  EXPECT_TRUE(
      layoutText(atlas, "", {{0, 0}, {50, 50}}, TextAnchor::MiddleCenter, true).glyphs.empty());
  // The byte ff can never occur in UTF-8 and becomes U+FFFD, while c3 a9 decodes to one letter.
  // The literal is in two pieces because a hex escape takes in every hex digit after it, and the b
  // would be read as part of the ff.
  EXPECT_EQ(engine::decodeUtf8("a\xff"
                               "b\xc3\xa9"),
            (std::u32string{U'a', 0xFFFD, U'b', U'\u00e9'}));
  // The first two bytes of a three-byte character, with the text ending before the third.
  const auto odd = layoutText(atlas, "\xe2\x82", {{0, 0}, {50, 50}}, TextAnchor::UpperLeft, true);
  EXPECT_EQ(odd.glyphs.size(), 2u);  // two stray bytes, each drawn as "?"
}

TEST_F(TextFixture, TextLargerThanTheLargestAtlasIsDrawnEnlarged) {
  testing_support::TestEngine t;
  auto* text = t.world().create("Title").addComponent<engine::Text>();
  text->text = "H";
  const engine::UiNode node{&text->object(), nullptr, {{0, 0}, {1000, 1000}}, 1};
  text->fontSize = engine::Font::kMaxPixelSize;
  const float normal = bounds(text->layout(node, fonts)).size().y;
  // No atlas is made this large, so the glyphs of the largest one are stretched to twice their
  // size; the two pixels of tolerance cover rounding.
  text->fontSize = 2 * engine::Font::kMaxPixelSize;
  EXPECT_NEAR(bounds(text->layout(node, fonts)).size().y, 2 * normal, 2);
}

TEST(UiOverlay, ThePanelBuildsWellFormedTriangleListsWithText) {
  testing_support::TestEngine t;
  t.load("UiTestPanel");
  auto* ui = t->subsystem<engine::UiSystem>();
  engine::OverlayList list;
  ui->buildOverlay(list, {1920, 1080});
  ASSERT_FALSE(list.draws.empty());
  // Where the next draw must begin. Each draw has to start where the one before ended, and the
  // final check against the vertex count shows that no vertex is left undrawn.
  uint32_t next = 0;
  std::set<const engine::OverlayTexture*> textures;
  for (auto& d : list.draws) {
    EXPECT_EQ(d.firstVertex, next);  // in order, nothing skipped
    EXPECT_EQ(d.vertexCount % 3, 0u);
    next += d.vertexCount;
    // A draw may have no texture, and such draws are left out of the texture checks.
    if (d.texture) textures.insert(d.texture);
  }
  EXPECT_EQ(next, list.vertices.size());
  ASSERT_FALSE(textures.empty());  // the labels
  // Four bytes for each pixel; the cast comes first so that the product is worked out in size_t.
  for (auto* tex : textures) EXPECT_EQ(tex->rgba.size(), size_t(tex->width) * tex->height * 4);
  for (auto& v : list.vertices) {
    // Allows two pixels beyond each side of the 1920-wide screen.
    EXPECT_GE(v.position.x, -2);
    EXPECT_LE(v.position.x, 1922);
  }
}

TEST(UiOverlay, AnImageFadedOutDrawsNothing) {
  testing_support::TestEngine t;
  t.load("UiTestPanel");
  auto* ui = t->subsystem<engine::UiSystem>();
  // Starts a new list on each call, so the counts do not add up and can be compared.
  auto count = [&] {
    engine::OverlayList list;
    ui->buildOverlay(list, {1280, 720});
    return list.vertices.size();
  };
  const size_t all = count();
  auto* cover = t.world().findPath("UI/Cover")->getComponent<engine::Image>();
  cover->color.a = 0;
  EXPECT_LT(count(), all);
  // Barely visible still counts as visible: the cover's vertices are dropped at an alpha of zero,
  // not at one merely close to it.
  cover->color.a = 0.01f;
  EXPECT_EQ(count(), all);
}

}  // namespace
