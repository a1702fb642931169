#pragma once
// Distances in from a rectangle's four edges: a display's safe-area insets (a
// notch, rounded corners, a home bar) or the bands a banner ad keeps for itself.

#include <algorithm>

#include "platform/ui/Rect.h"

namespace engine {

struct EdgeInsets {
  float top = 0;
  float right = 0;
  float bottom = 0;
  float left = 0;

  EdgeInsets operator*(float k) const { return {top * k, right * k, bottom * k, left * k}; }
  bool operator==(const EdgeInsets&) const = default;
};

// Edge by edge, the larger of the two.
inline EdgeInsets widest(const EdgeInsets& a, const EdgeInsets& b) {
  return {std::max(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom),
          std::max(a.left, b.left)};
}

// `r` with its edges moved in; never turned inside out (at worst a line).
inline Rect insetBy(const Rect& r, const EdgeInsets& e) {
  Rect out{{r.min.x + std::max(0.0f, e.left), r.min.y + std::max(0.0f, e.top)},
           {r.max.x - std::max(0.0f, e.right), r.max.y - std::max(0.0f, e.bottom)}};
  out.max = glm::max(out.max, out.min);
  return out;
}

}  // namespace engine
