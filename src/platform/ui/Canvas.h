#pragma once
// The root of an interface: its children are laid out for a screen of
// `referenceResolution` canvas units, scaled to the real window. The scale
// follows the window's width (`matchWidthOrHeight` 0), its height (1), or a
// blend of both in between. Canvases draw in `sortOrder` (then scene order),
// later ones on top. `area` is the part of the screen its children are laid out
// in: all of it, the display's safe area (inside a notch and rounded corners),
// or the clear area (the safe area less the bands a banner ad keeps); a child
// whose RectTransform bleeds still reaches the screen's edges (docs/ui.md).

#include <vector>

#include "platform/core/TypeInfo.h"

namespace engine {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;
  enum class Area { Screen, SafeArea, ClearArea };
  Area area = Area::Screen;

  // Window pixels per canvas unit for a window of `window` pixels.
  float scaleFor(Vec2 window) const;
  // The same for a canvas with the default fields.
  static float defaultScaleFor(Vec2 window);

  void onEnable() override;
  void onDisable() override;
  // Canvases that are active and enabled, in the order they became so; entries
  // of destroyed ones read as none.
  static const std::vector<Ref<Canvas>>& active();

  static void reflect(TypeBuilder<Canvas>& t);
};

}  // namespace engine
