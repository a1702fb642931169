/*
 * Draws one-colour symbols from simple shapes, looked up by name in a table built on first use.
 * drawIcon() centres a square in the rectangle and hands it to the icon's function, which places
 * its points as fractions of that square. Icons therefore scale with the rectangle but are never
 * stretched. A new table entry is enough to add an icon, since iconNames() reads the same table.
 */
#include "platform/ui/Icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

// The icon's square, centred in the image's rectangle; icons are drawn in
// fractions of it (0,0 top left, 1,1 bottom right).
struct Square {
  Vec2 origin;
  float side;
  // With origin (100, 50) and side 40, the point (0.5, 0.25) lands on (120, 60).
  Vec2 operator()(float x, float y) const { return origin + Vec2(x, y) * side; }
  Rect rect(float x0, float y0, float x1, float y1) const {
    return {(*this)(x0, y0), (*this)(x1, y1)};
  }
  // For radii and line widths, which scale with the side but have no position.
  float len(float f) const { return f * side; }
};

using IconFn = std::function<void(OverlayPainter&, const Square&, Color)>;

void arrow(OverlayPainter& p, const Square& s, Color c, float angle) {
  // Points right, then turns by `angle` about the centre.
  auto at = [&](float x, float y) {
    // y grows downwards, so a positive angle turns clockwise: at kPi / 2 the tip (0.88, 0.5) moves
    // to (0.5, 0.88) and points down.
    const float dx = x - 0.5f, dy = y - 0.5f;
    return s(0.5f + dx * std::cos(angle) - dy * std::sin(angle),
             0.5f + dx * std::sin(angle) + dy * std::cos(angle));
  };
  p.polygon({at(0.15f, 0.4f), at(0.55f, 0.4f), at(0.55f, 0.6f), at(0.15f, 0.6f)}, c);
  // The head begins at 0.5, inside the shaft's end at 0.55, so no seam opens between them.
  p.triangle(at(0.5f, 0.15f), at(0.88f, 0.5f), at(0.5f, 0.85f), c);
}

// std::less<> lets find() take a string_view without building a string.
const std::map<std::string, IconFn, std::less<>>& icons() {
  static const std::map<std::string, IconFn, std::less<>> table = {
      {"circle",
       [](OverlayPainter& p, const Square& s, Color c) { p.ellipse(s.rect(0, 0, 1, 1), c); }},
      {"ring", [](OverlayPainter& p, const Square& s,
                  Color c) { p.ring(s(0.5f, 0.5f), s.len(0.5f), s.len(0.38f), c); }},
      {"play", [](OverlayPainter& p, const Square& s,
                  Color c) { p.triangle(s(0.25f, 0.15f), s(0.85f, 0.5f), s(0.25f, 0.85f), c); }},
      {"pause",
       [](OverlayPainter& p, const Square& s, Color c) {
         // The bars mirror each other about x 0.5, with a gap of 0.16 between them.
         p.fill(s.rect(0.22f, 0.15f, 0.42f, 0.85f), c);
         p.fill(s.rect(0.58f, 0.15f, 0.78f, 0.85f), c);
       }},
      {"close",
       [](OverlayPainter& p, const Square& s, Color c) {
         p.line(s(0.2f, 0.2f), s(0.8f, 0.8f), s.len(0.14f), c);
         p.line(s(0.8f, 0.2f), s(0.2f, 0.8f), s.len(0.14f), c);
       }},
      {"plus",
       [](OverlayPainter& p, const Square& s, Color c) {
         p.fill(s.rect(0.43f, 0.15f, 0.57f, 0.85f), c);
         // The crossbar is split round the upright so that no area is filled twice, which would
         // show in a translucent colour.
         p.fill(s.rect(0.15f, 0.43f, 0.43f, 0.57f), c);
         p.fill(s.rect(0.57f, 0.43f, 0.85f, 0.57f), c);
       }},
      {"check",
       [](OverlayPainter& p, const Square& s, Color c) {
         p.line(s(0.15f, 0.5f), s(0.42f, 0.77f), s.len(0.14f), c);
         // Starts at 0.37, left of the first stroke's end at 0.42, so the thick ends overlap and
         // fill the corner.
         p.line(s(0.37f, 0.77f), s(0.87f, 0.25f), s.len(0.14f), c);
       }},
      {"arrowRight", [](OverlayPainter& p, const Square& s, Color c) { arrow(p, s, c, 0); }},
      {"arrowDown", [](OverlayPainter& p, const Square& s, Color c) { arrow(p, s, c, kPi / 2); }},
      {"arrowLeft", [](OverlayPainter& p, const Square& s, Color c) { arrow(p, s, c, kPi); }},
      {"arrowUp", [](OverlayPainter& p, const Square& s, Color c) { arrow(p, s, c, -kPi / 2); }},
      {"menu",
       [](OverlayPainter& p, const Square& s, Color c) {
         // Bars 0.12 high at steps of 0.25 leave gaps of 0.13.
         for (float y : {0.2f, 0.45f, 0.7f})
           p.roundedRect(s.rect(0.12f, y, 0.88f, y + 0.12f), s.len(0.05f), c);
       }},
      {"heart",
       [](OverlayPainter& p, const Square& s, Color c) {
         p.ellipse(s.rect(0.08f, 0.12f, 0.52f, 0.56f), c);
         p.ellipse(s.rect(0.48f, 0.12f, 0.92f, 0.56f), c);
         // The flat top at 0.42 lies below the centres of both lobes, at 0.34, so their lower
         // halves run into the triangle.
         p.polygon({s(0.1f, 0.42f), s(0.9f, 0.42f), s(0.5f, 0.9f)}, c);
       }},
      {"star",
       [](OverlayPainter& p, const Square& s, Color c) {
         std::vector<Vec2> pts;
         for (int i = 0; i < 10; ++i) {
           // Even points are tips at radius 0.48, odd ones notches at 0.2, each a tenth of a turn
           // further clockwise. Point 0 is (0.5, 0.05), the top.
           const float a = i * kPi / 5, r = i % 2 ? 0.2f : 0.48f;
           pts.push_back(s(0.5f + r * std::sin(a), 0.53f - r * std::cos(a)));
         }
         // (i + 9) % 10 is the point before i without going negative: tip 0 uses points 9, 0 and
         // 1.
         for (int i = 0; i < 10; i += 2)  // five points round a pentagon core
           p.triangle(pts[(i + 9) % 10], pts[i], pts[i + 1], c);
         p.polygon({pts[1], pts[3], pts[5], pts[7], pts[9]}, c);
       }},
      {"lock",
       [](OverlayPainter& p, const Square& s, Color c) {
         // The half ring spans 0.25 to 0.35 and 0.65 to 0.75 at its ends, exactly the widths of
         // the two bars that carry it down into the body.
         p.ring(s(0.5f, 0.42f), s.len(0.25f), s.len(0.15f), c, -kPi / 2, kPi);
         p.fill(s.rect(0.25f, 0.41f, 0.35f, 0.5f), c);
         p.fill(s.rect(0.65f, 0.41f, 0.75f, 0.5f), c);
         p.roundedRect(s.rect(0.15f, 0.48f, 0.85f, 0.92f), s.len(0.06f), c);
       }},
      {"home",
       [](OverlayPainter& p, const Square& s, Color c) {
         p.triangle(s(0.5f, 0.1f), s(0.92f, 0.5f), s(0.08f, 0.5f), c);
         p.fill(s.rect(0.2f, 0.5f, 0.42f, 0.88f), c);
         p.fill(s.rect(0.58f, 0.5f, 0.8f, 0.88f), c);
         // The lintel joins the two walls and leaves the doorway open below 0.62, between 0.42 and
         // 0.58.
         p.fill(s.rect(0.42f, 0.5f, 0.58f, 0.62f), c);
       }},
      {"restart",
       [](OverlayPainter& p, const Square& s, Color c) {
         p.ring(s(0.5f, 0.52f), s.len(0.36f), s.len(0.24f), c, 0.35f * kPi, 1.55f * kPi);
         // The arc leaves the upper right open, and this head points into that gap.
         p.triangle(s(0.5f, 0.02f), s(0.72f, 0.16f), s(0.5f, 0.3f), c);
       }},
      {"sound",
       [](OverlayPainter& p, const Square& s, Color c) {
         p.fill(s.rect(0.1f, 0.38f, 0.28f, 0.62f), c);
         p.polygon({s(0.28f, 0.38f), s(0.5f, 0.16f), s(0.5f, 0.84f), s(0.28f, 0.62f)}, c);
         // Starting at 0.2 pi from the top, half of the 0.6 pi sweep ends at 0.5 pi, so both waves
         // centre on the right.
         p.ring(s(0.5f, 0.5f), s.len(0.25f), s.len(0.18f), c, 0.2f * kPi, 0.6f * kPi);
         p.ring(s(0.5f, 0.5f), s.len(0.4f), s.len(0.33f), c, 0.2f * kPi, 0.6f * kPi);
       }},
      {"bolt",
       [](OverlayPainter& p, const Square& s, Color c) {
         // The first two triangles share the edge from (0.58, 0.05) to (0.48, 0.55), so they meet
         // without overlapping.
         p.polygon({s(0.58f, 0.05f), s(0.22f, 0.55f), s(0.48f, 0.55f)}, c);
         p.polygon({s(0.58f, 0.05f), s(0.48f, 0.55f), s(0.62f, 0.45f)}, c);
         p.polygon({s(0.38f, 0.55f), s(0.78f, 0.45f), s(0.42f, 0.95f)}, c);
       }},
      {"fist",
       [](OverlayPainter& p, const Square& s, Color c) {
         // Fingers 0.14 wide at steps of 0.16 end at 0.82, just within the palm's 0.84; their
         // lower ends run into the palm from 0.42 on.
         for (int i = 0; i < 4; ++i)
           p.roundedRect(s.rect(0.2f + i * 0.16f, 0.2f, 0.34f + i * 0.16f, 0.5f), s.len(0.06f), c);
         p.roundedRect(s.rect(0.2f, 0.42f, 0.84f, 0.85f), s.len(0.12f), c);
         p.roundedRect(s.rect(0.08f, 0.45f, 0.3f, 0.7f), s.len(0.08f), c);
       }},
      {"car",
       [](OverlayPainter& p, const Square& s, Color c) {
         p.polygon({s(0.28f, 0.28f), s(0.7f, 0.28f), s(0.82f, 0.48f), s(0.16f, 0.48f)}, c);
         p.roundedRect(s.rect(0.05f, 0.46f, 0.95f, 0.72f), s.len(0.08f), c);
         // The wheels reach 0.82, below the body's edge at 0.72.
         p.ellipse(s.rect(0.16f, 0.62f, 0.36f, 0.82f), c);
         p.ellipse(s.rect(0.64f, 0.62f, 0.84f, 0.82f), c);
       }},
      {"exit",
       [](OverlayPainter& p, const Square& s, Color c) {
         p.fill(s.rect(0.12f, 0.1f, 0.22f, 0.9f), c);
         p.fill(s.rect(0.12f, 0.1f, 0.5f, 0.2f), c);
         p.fill(s.rect(0.12f, 0.8f, 0.5f, 0.9f), c);
         // A smaller square nested in the frame shrinks the arrow: its tip lands at 0.3 + 0.88 *
         // 0.65 = 0.872.
         arrow(p, {s(0.3f, 0.2f), s.len(0.65f)}, c, 0);
       }},
  };
  return table;
}

}  // namespace

bool drawIcon(OverlayPainter& painter, std::string_view name, const Rect& r, Color c) {
  auto it = icons().find(name);
  if (it == icons().end()) return false;
  const float side = std::min(r.size().x, r.size().y);
  // The name is known, so an empty rectangle is no error: nothing is drawn and the result is still
  // true.
  if (side <= 0) return true;
  // A 100 by 40 rectangle gives a side of 40, starting 30 in from the left.
  it->second(painter, {r.center() - Vec2(side * 0.5f), side}, c);
  return true;
}

std::vector<std::string> iconNames() {
  std::vector<std::string> names;
  for (auto& [name, fn] : icons()) names.push_back(name);
  return names;
}

}  // namespace engine
