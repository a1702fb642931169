#pragma once
// An axis-aligned rectangle in window pixels (origin top left, y down).

#include "platform/core/Math.h"

namespace engine {

struct Rect {
  Vec2 min{0};
  Vec2 max{0};

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
  // The point at `fraction` of the way across (0,0 top left, 1,1 bottom right).
  Vec2 at(Vec2 fraction) const { return min + size() * fraction; }
  Rect inset(float by) const { return {min + Vec2(by), max - Vec2(by)}; }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
