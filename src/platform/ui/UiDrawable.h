#pragma once
// A component that draws itself on the interface (Image, Text, Slider, ...).

#include "platform/ui/OverlayPainter.h"
#include "platform/ui/UiNode.h"

namespace engine {

class UiFonts;

class UiDrawable {
 public:
  virtual ~UiDrawable() = default;
  virtual void draw(OverlayPainter& painter, const UiNode& node, UiFonts& fonts) = 0;
  // Whether it stops pointers: the top-most such element under a pointer takes it.
  virtual bool blocksPointer() const = 0;
};

}  // namespace engine
