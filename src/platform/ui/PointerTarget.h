#pragma once
// A component that handles pointers (Button, Slider, the on-screen kit). The
// interface hands it the pointers that press on it, or on a child of it that
// handles none itself, until they are released.

#include "platform/ui/UiNode.h"

namespace engine {

struct PointerEvent {
  int pointerId = 0;
  Vec2 position{0};  // window pixels
  UiNode node;       // the handler's own node this frame
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  // A pointer went down on it. Return false to refuse it (it then goes nowhere).
  virtual bool pointerPressed(const PointerEvent& e) = 0;
  // Each frame while that pointer stays down, moved or not.
  virtual void pointerDragged(const PointerEvent&) {}
  // The pointer came up; `inside` when this is still the element under it.
  virtual void pointerReleased(const PointerEvent&, bool /*inside*/) {}
  // The mouse moved onto (true) or off (false) it.
  virtual void pointerHover(bool) {}
  // Called before the object draws: set this frame's looks (tints).
  virtual void applyLook() {}
};

}  // namespace engine
