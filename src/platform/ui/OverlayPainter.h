#pragma once
// Writes shapes into an OverlayList as triangles: rectangles, rounded panels,
// circles, rings, polygons and textured quads (glyphs). Consecutive shapes with
// the same texture share one draw.

#include <vector>

#include "platform/render/Overlay.h"
#include "platform/ui/Rect.h"

namespace engine {

class OverlayPainter {
 public:
  explicit OverlayPainter(OverlayList& list) : list_(list) {}

  void fill(const Rect& r, Color c);
  // A rectangle with corners rounded by `radius` pixels (clamped to half the short side).
  void roundedRect(const Rect& r, float radius, Color c);
  // A filled ellipse in `r`, or its sector from `startAngle` over `sweep` radians
  // (angles clockwise from the top).
  void ellipse(const Rect& r, Color c, float startAngle = 0, float sweep = 6.2831853f);
  // A band between two circles about `center`, optionally only an arc of it.
  void ring(Vec2 center, float outer, float inner, Color c, float startAngle = 0,
            float sweep = 6.2831853f);
  // A convex polygon, points in order (either winding).
  void polygon(const std::vector<Vec2>& points, Color c);
  void triangle(Vec2 a, Vec2 b, Vec2 c, Color color);
  // A straight stroke of `width` pixels between two points.
  void line(Vec2 a, Vec2 b, float width, Color c);
  void texturedQuad(const OverlayTexture* texture, const Rect& r, const Rect& uv, Color c);

  OverlayList& list() { return list_; }

 private:
  void use(const OverlayTexture* texture);
  void vertex(Vec2 p, Vec2 uv, Color c);
  // Segments for an arc of `radius` pixels over `sweep` radians: smooth, never wasteful.
  static int segments(float radius, float sweep);

  OverlayList& list_;
};

}  // namespace engine
