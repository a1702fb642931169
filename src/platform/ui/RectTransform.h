#pragma once
// Where an interface object sits inside its parent's rectangle, in canvas units
// (see docs/ui.md). Fractions run from (0, 0) at the parent's top left to
// (1, 1) at its bottom right; offsets grow to the right and downwards.
//
// The anchors mark a point or an area of the parent; `sizeDelta` is added to the
// anchored area's size (so with the anchors together it is the size itself);
// `pivot` is the object's own point, as a fraction of its size, that sits at the
// anchors (moved by `anchoredPosition`). The object's transform scale scales it
// and its children about the pivot. An interface object without a RectTransform
// fills its parent.
//
// A RectTransform that bleeds (a background, a dimming shade, a mark at the view's
// centre) is laid out as though its parent's edges that lie on the edge of its
// canvas's area reached out to the screen's edges; its children stay inside the
// area.

#include "platform/core/TypeInfo.h"
#include "platform/ui/Rect.h"

namespace engine {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0};
  Vec2 sizeDelta{100};
  bool bleed = false;

  // The rectangle inside `parent` (window pixels), `unit` window pixels per canvas unit.
  Rect layout(const Rect& parent, float unit) const;

  static void reflect(TypeBuilder<RectTransform>& t);
};

}  // namespace engine
