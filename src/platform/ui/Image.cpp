/*
 * Draws one coloured shape or icon into the rectangle its layout node gives. draw() multiplies
 * `color` by `tint`, then takes the first case that applies: an icon, a radial fill, or a shape
 * cut to the fill amount. Only the last uses the border and corner radius.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/Icons.h"

namespace engine {

Color operator*(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

namespace {

void drawShape(OverlayPainter& p, Image::Shape shape, const Rect& r, float radius, Color c) {
  switch (shape) {
    case Image::Shape::Rect:
      p.fill(r, c);
      break;
    case Image::Shape::Rounded:
      p.roundedRect(r, radius, c);
      break;
    case Image::Shape::Ellipse:
      p.ellipse(r, c);
      break;
  }
}

}  // namespace

void Image::draw(OverlayPainter& p, const UiNode& node, UiFonts&) {
  const Color c = color * tint;
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0 || c.a <= 0) return;  // nothing to see: no triangles to fill
  Rect r = node.rect;
  if (!icon.empty()) {
    if (!drawIcon(p, icon, r, c))
      log().contentError(describe(), "icon: no icon called \"" + icon + "\"");
    return;
  }
  if (fillMethod == Fill::Radial) {
    // The sweep is in radians, so 0.25 gives about 1.57, a quarter turn.
    if (amount < 1) return p.ellipse(r, c, 0, amount * 6.2831853f);
    return drawShape(p, Shape::Ellipse, r, 0, c);
  }
  if (fillMethod == Fill::Horizontal) r.max.x = r.min.x + r.size().x * amount;
  // y grows downwards, so raising the top edge keeps the bottom: at 0.25, a span of 0 to 100 shows
  // 75 to 100.
  if (fillMethod == Fill::Vertical) r.min.y = r.max.y - r.size().y * amount;
  const float radius = cornerRadius * node.unit;
  const float border = std::max(0.0f, borderWidth * node.unit);
  if (border > 0) {
    // The border is the whole shape, with the fill drawn smaller over it. Taking c's alpha makes
    // it fade with the image.
    drawShape(p, shape, r, radius, borderColor * Color{1, 1, 1, c.a});
    r = r.inset(border);
  }
  // A radius of 12 with a border of 3 leaves 9, which keeps the inner corners concentric.
  drawShape(p, shape, r, std::max(0.0f, radius - border), c);
}

void Image::reflect(TypeBuilder<Image>& t) {
  t.field("color", &Image::color)
      .enumField("shape", &Image::shape, {"rect", "rounded", "ellipse"})
      .field("cornerRadius", &Image::cornerRadius)
      .field("borderWidth", &Image::borderWidth)
      .field("borderColor", &Image::borderColor)
      .field("icon", &Image::icon)
      .field("fillAmount", &Image::fillAmount)
      .enumField("fillMethod", &Image::fillMethod, {"horizontal", "vertical", "radial"})
      .field("raycastTarget", &Image::raycastTarget)
      .op("setFillAmount", &Image::setFillAmount)
      .op("setIcon", &Image::setIcon);
}

}  // namespace engine

SKY_COMPONENT(engine::Image)
