/*
 * Turns shapes into triangles appended to one OverlayList. The untextured shapes end in
 * triangle(), which, like texturedQuad(), first picks a draw with use() and then appends through
 * vertex(), so the vertex array and the last draw's vertexCount grow together. Curved shapes take
 * their step count from segments() and their directions from clockwise(). Triangles are stored in
 * call order.
 */
#include "platform/ui/OverlayPainter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kHalfPi = 1.57079633f;

// Direction of an angle measured clockwise from the top, in y-down window space.
Vec2 clockwise(float angle) {
  return {std::sin(angle), -std::cos(angle)};
}
}  // namespace

void OverlayPainter::use(const OverlayTexture* texture) {
  auto& draws = list_.draws;
  // The texture is compared with the last draw alone, which keeps the call order: textures A, B, A
  // give three draws, not two.
  if (draws.empty() || draws.back().texture != texture) {
    OverlayDraw d;
    d.texture = texture;
    d.firstVertex = static_cast<uint32_t>(list_.vertices.size());
    draws.push_back(d);
  }
}

void OverlayPainter::vertex(Vec2 p, Vec2 uv, Color c) {
  list_.vertices.push_back({p, uv, c});
  // Counts into the last draw, so use() must have run first; on an empty list there is no draw for
  // back() to return.
  ++list_.draws.back().vertexCount;
}

int OverlayPainter::segments(float radius, float sweep) {
  // Growing with the square root of the radius keeps the gap between chord and arc near a tenth of
  // a pixel at any size within the clamp. A quarter turn at radius 16 gives ceil(4 * 1.5708 * 1.2)
  // = ceil(7.54) = 8.
  const int n = static_cast<int>(std::ceil(std::sqrt(std::max(radius, 0.0f)) * sweep * 1.2f));
  return std::clamp(n, 3, 128);
}

void OverlayPainter::triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
  // Returning before use() means an invisible triangle neither adds vertices nor splits a run of
  // textured draws.
  if (color.a <= 0) return;
  use(nullptr);
  vertex(a, {0, 0}, color);
  vertex(b, {0, 0}, color);
  vertex(c, {0, 0}, color);
}

void OverlayPainter::fill(const Rect& r, Color c) {
  if (r.size().x <= 0 || r.size().y <= 0) return;
  const Vec2 tr{r.max.x, r.min.y}, bl{r.min.x, r.max.y};
  triangle(r.min, tr, r.max, c);
  triangle(r.min, r.max, bl, c);
}

void OverlayPainter::polygon(const std::vector<Vec2>& p, Color c) {
  // Fans out from the first point, so five points give three triangles and fewer than three give
  // none. Writing i + 1 < size() avoids the unsigned wrap that size() - 1 has on an empty list.
  for (size_t i = 1; i + 1 < p.size(); ++i) triangle(p[0], p[i], p[i + 1], c);
}

void OverlayPainter::roundedRect(const Rect& r, float radius, Color c) {
  const Vec2 size = r.size();
  radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
  // So small a rounding becomes two triangles instead of an outline of at least sixteen points.
  if (radius < 0.5f) return fill(r, c);
  std::vector<Vec2> outline;
  const int n = segments(radius, kHalfPi);
  // Corner centres clockwise from the top right; each arc turns a quarter.
  const Vec2 centres[] = {{r.max.x - radius, r.min.y + radius},
                          {r.max.x - radius, r.max.y - radius},
                          {r.min.x + radius, r.max.y - radius},
                          {r.min.x + radius, r.min.y + radius}};
  // Corner 0 turns from up to right, corner 1 from right to down, and so on. Both ends of each arc
  // are included, so the straight sides arise from joining one arc's last point to the next one's
  // first.
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= n; ++i)
      outline.push_back(centres[corner] + clockwise(corner * kHalfPi + kHalfPi * i / n) * radius);
  polygon(outline, c);
}

void OverlayPainter::ellipse(const Rect& r, Color c, float startAngle, float sweep) {
  const Vec2 centre = r.center(), half = r.size() * 0.5f;
  if (half.x <= 0 || half.y <= 0 || sweep <= 0) return;
  sweep = std::min(sweep, 6.2831853f);
  const int n = segments(std::max(half.x, half.y), sweep);
  // The direction is taken on the unit circle and then stretched per axis: with half (20, 10), an
  // eighth of a turn lands at about (14.1, -7.1) from the centre.
  Vec2 prev = centre + clockwise(startAngle) * half;
  for (int i = 1; i <= n; ++i) {
    const Vec2 next = centre + clockwise(startAngle + sweep * i / n) * half;
    triangle(centre, prev, next, c);
    prev = next;
  }
}

void OverlayPainter::ring(Vec2 centre, float outer, float inner, Color c, float startAngle,
                          float sweep) {
  if (outer <= 0 || sweep <= 0) return;
  inner = std::clamp(inner, 0.0f, outer);
  sweep = std::min(sweep, 6.2831853f);
  const int n = segments(outer, sweep);
  for (int i = 0; i < n; ++i) {
    const Vec2 d0 = clockwise(startAngle + sweep * i / n);
    const Vec2 d1 = clockwise(startAngle + sweep * (i + 1) / n);
    // Two triangles fill the strip between the outer and inner edges. With inner 0 the second one
    // has no area and the ring becomes a disc.
    triangle(centre + d0 * outer, centre + d1 * outer, centre + d1 * inner, c);
    triangle(centre + d0 * outer, centre + d1 * inner, centre + d0 * inner, c);
  }
}

void OverlayPainter::line(Vec2 a, Vec2 b, float width, Color c) {
  const Vec2 d = b - a;
  const float len = glm::length(d);
  if (len <= 0) return;
  // The perpendicular is scaled to half the width, so the stroke lies evenly on both sides. From
  // (0, 0) to (10, 0) at width 4, n is (0, 2) and the stroke covers y from -2 to 2.
  const Vec2 n = Vec2(-d.y, d.x) / len * (width * 0.5f);
  polygon({a + n, b + n, b - n, a - n}, c);
}

void OverlayPainter::texturedQuad(const OverlayTexture* texture, const Rect& r, const Rect& uv,
                                  Color c) {
  if (c.a <= 0) return;
  use(texture);
  const Vec2 tr{r.max.x, r.min.y}, bl{r.min.x, r.max.y};
  const Vec2 uvTr{uv.max.x, uv.min.y}, uvBl{uv.min.x, uv.max.y};
  vertex(r.min, uv.min, c);
  vertex(tr, uvTr, c);
  vertex(r.max, uv.max, c);
  vertex(r.min, uv.min, c);
  vertex(r.max, uv.max, c);
  vertex(bl, uvBl, c);
}

}  // namespace engine
