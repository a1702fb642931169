#pragma once
// Lays out every active canvas for a screen size: one node per shown object
// under a canvas, in drawing order (canvases by sort order, then each tree
// parent first, children in order). Later nodes are drawn on top, and pointers
// go to the top-most node that takes them. Each canvas lays its children out in
// its area of the screen (Canvas::area).

#include <unordered_map>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiNode.h"

namespace engine {

class World;
class SceneObject;

// The screen and its parts a canvas may keep to, in window pixels.
struct ScreenAreas {
  Rect screen;
  Rect safe;   // inside the display's safe-area insets
  Rect clear;  // the safe area less the bands kept by banners
  const Rect& of(Canvas::Area area) const;
  static ScreenAreas whole(Vec2 size) { return {{{0, 0}, size}, {{0, 0}, size}, {{0, 0}, size}}; }
};

class UiLayout {
 public:
  void build(World& world, const ScreenAreas& areas);
  const std::vector<UiNode>& nodes() const { return nodes_; }
  // The node of `object` in the last build; nullptr when it was not laid out.
  const UiNode* find(const SceneObject& object) const;
  // The top-most node under `p` that takes pointers (a blocking image or text,
  // or a control); nullptr when none.
  const UiNode* topmost(Vec2 p) const;

  static bool takesPointer(const SceneObject& object);

  // A modal layer: while set, only objects under `root` take input (none when null).
  void setModal(bool modal, const SceneObject* root) {
    modal_ = modal;
    modalRoot_ = root;
  }
  // Whether `object` may take input now (always, unless a modal layer is up and it is outside).
  bool takesInput(const SceneObject& object) const;

 private:
  void visit(SceneObject& object, Canvas* canvas, const Rect& parent, float unit);

  Rect screen_;
  Rect area_;  // of the canvas being laid out

  std::vector<UiNode> nodes_;
  std::unordered_map<const SceneObject*, size_t> index_;
  bool modal_ = false;
  const SceneObject* modalRoot_ = nullptr;
};

}  // namespace engine
