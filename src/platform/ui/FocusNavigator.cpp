/*
 * Moves one focus between buttons and sliders from the frame's navigation presses, and clicks or
 * steps the focused control. update() first drops a focus that can no longer be reached, then
 * either picks a first control, steps a slider, moves by geometry or clicks, at most one of these
 * per call. Candidates come from the layout's nodes and must pass the hit test a pointer at their
 * centre would take.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerRouter.h"

namespace engine {

namespace {

// Larger than any distance on a screen, so a control in line beats one that is not. Floats of this
// size still resolve an eighth of a pixel, finer than the half-pixel tie below.
constexpr float kOutOfLine = 1e6f;
constexpr float kSliderStep = 0.1f;  // of the slider's range, per press

// Centres more than half a pixel apart in height compare top to bottom, the others left to right.
bool readFirst(const Rect& a, const Rect& b) {
  const Vec2 ca = a.center(), cb = b.center();
  return std::fabs(ca.y - cb.y) > 0.5f ? ca.y < cb.y : ca.x < cb.x;
}

}  // namespace

template <class Visit>
void FocusNavigator::forControls(SceneObject& object, Visit visit) {
  for (Button* b : object.getComponents<Button>()) visit(static_cast<Component*>(b));
  for (Slider* s : object.getComponents<Slider>()) visit(static_cast<Component*>(s));
}

bool FocusNavigator::usable(const Component& control) {
  if (!control.isActiveAndEnabled()) return false;
  if (auto* b = dynamic_cast<const Button*>(&control)) return b->interactable;
  if (auto* s = dynamic_cast<const Slider*>(&control)) return s->interactable;
  return false;
}

bool FocusNavigator::reachable(const Component& control, const UiLayout& layout) {
  if (!usable(control)) return false;
  const UiNode* node = layout.find(control.object());
  if (!node || node->rect.size().x <= 0 || node->rect.size().y <= 0) return false;
  return PointerRouter::handlerAt(layout, node->rect.center()) == &control;
}

void FocusNavigator::focus(Component* control) {
  Component* old = focused_.get();
  // Focusing the same button again skips this, and a slider has no focus flag to reset.
  if (auto* b = dynamic_cast<Button*>(old); b && old != control) b->setFocused(false);
  focused_ = control;
  if (auto* b = dynamic_cast<Button*>(control)) b->setFocused(true);
}

Component* FocusNavigator::firstReachable(const UiLayout& layout) const {
  Component* first = nullptr;
  for (const UiNode& node : layout.nodes()) {
    forControls(*node.object, [&](Component* c) {
      if (!first && reachable(*c, layout)) first = c;
    });
    if (first) break;
  }
  return first;
}

// Needs a focused control, which update() checks before calling. Returns nullptr when that control
// has no node or nothing lies in the direction.
Component* FocusNavigator::nextInDirection(Vec2 direction, const UiLayout& layout) const {
  const UiNode* from = layout.find(focused_->object());
  if (!from) return nullptr;
  const Vec2 origin = from->rect.center();
  Component* best = nullptr;
  const UiNode* bestNode = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const UiNode& node : layout.nodes()) {
    forControls(*node.object, [&](Component* c) {
      if (c == focused_.get() || !reachable(*c, layout)) return;
      const Vec2 d = node.rect.center() - origin;
      // `direction` is a unit vector on one axis, so `along` and `across` are both plain pixel
      // distances.
      const float along = d.x * direction.x + d.y * direction.y;
      if (along <= 1) return;  // not in that direction
      const float across = std::fabs(d.x * direction.y - d.y * direction.x);
      // Controls in line with this one (overlapping across the move) come first, the
      // nearest of them; then the others, straight ahead before far to the side.
      const bool horizontal = direction.x != 0;
      const float lo = horizontal ? from->rect.min.y : from->rect.min.x;
      const float hi = horizontal ? from->rect.max.y : from->rect.max.x;
      const float otherLo = horizontal ? node.rect.min.y : node.rect.min.x;
      const float otherHi = horizontal ? node.rect.max.y : node.rect.max.x;
      const bool inLine = otherLo < hi && otherHi > lo;
      // In line and 300 away scores 300; out of line, 50 along and 40 across scores 1000000 + 50 +
      // 100 and loses.
      const float score = inLine ? along : kOutOfLine + along + 2.5f * across;
      // Equal scores (a control centred above two) go to the one read first.
      const bool tie = std::fabs(score - bestScore) < 0.5f;
      if ((!tie && score < bestScore) ||
          (tie && bestNode && readFirst(node.rect, bestNode->rect))) {
        // A tie keeps the lower score, so a run of near-equal candidates cannot push the limit
        // upwards step by step.
        bestScore = std::min(score, bestScore);
        best = c;
        bestNode = &node;
      }
    });
  }
  return best;
}

void FocusNavigator::update(Input& input, const UiLayout& layout) {
  if (input.pointerDown()) clear();
  if (Component* f = focused_.get(); f && !reachable(*f, layout)) clear();

  Vec2 direction(0);
  // Later tests overwrite earlier ones: with several pressed in one frame, down wins over up, then
  // right, then left.
  if (input.buttonDown(kLeft)) direction = {-1, 0};
  if (input.buttonDown(kRight)) direction = {1, 0};
  if (input.buttonDown(kUp)) direction = {0, -1};  // window y grows downwards
  if (input.buttonDown(kDown)) direction = {0, 1};
  const bool submit = input.buttonDown(kSubmit);
  if (direction == Vec2(0) && !submit) return;

  if (!focused_) {
    focus(firstReachable(layout));
    return;  // the first press only shows where the focus is
  }
  // Submit alone also ends in this branch and changes nothing; up and down skip it and move the
  // focus.
  if (auto* slider = dynamic_cast<Slider*>(focused_.get()); slider && direction.y == 0) {
    float step = kSliderStep * (slider->maxValue - slider->minValue);
    // A tenth of a 0 to 4 range is 0.4, which rounds to 0; the minimum of 1 keeps the slider
    // moving.
    if (slider->wholeNumbers) step = std::max(1.0f, std::round(step));
    if (direction.x != 0) slider->setValue(slider->value + direction.x * step);
    return;
  }
  if (direction != Vec2(0)) {
    if (Component* next = nextInDirection(direction, layout)) focus(next);
    return;
  }
  if (auto* button = dynamic_cast<Button*>(focused_.get())) {
    Ref<Button> target = button;  // the click may change the interface or load a scene
    target->click();
  }
}

}  // namespace engine
