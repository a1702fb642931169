#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerRouter.h"

namespace engine {

namespace {
constexpr float kOutOfLine = 1e6f;

bool readFirst(const Rect& a, const Rect& b) {
  const Vec2 ca = a.center(), cb = b.center();
  return std::fabs(ca.y - cb.y) > 0.5f ? ca.y < cb.y : ca.x < cb.x;
}
}  // namespace

bool FocusNavigator::reachable(const Button& button, const UiLayout& layout) {
  if (!button.clickable()) return false;
  const UiNode* node = layout.find(button.object());
  if (!node || node->rect.size().x <= 0 || node->rect.size().y <= 0) return false;
  return PointerRouter::handlerAt(layout, node->rect.center()) == &button;
}

void FocusNavigator::focus(Button* button) {
  if (Button* old = focused_.get(); old && old != button) old->setFocused(false);
  focused_ = button;
  if (button) button->setFocused(true);
}

Button* FocusNavigator::firstReachable(const UiLayout& layout) const {
  for (const UiNode& node : layout.nodes())
    for (Button* b : node.object->getComponents<Button>())
      if (reachable(*b, layout)) return b;
  return nullptr;
}

Button* FocusNavigator::nextInDirection(Vec2 direction, const UiLayout& layout) const {
  const UiNode* from = layout.find(focused_->object());
  if (!from) return nullptr;
  const Vec2 origin = from->rect.center();
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const UiNode& node : layout.nodes()) {
    for (Button* b : node.object->getComponents<Button>()) {
      if (b == focused_.get() || !reachable(*b, layout)) continue;
      const Vec2 d = node.rect.center() - origin;
      const float along = d.x * direction.x + d.y * direction.y;
      if (along <= 1) continue;  // not in that direction
      const float across = std::fabs(d.x * direction.y - d.y * direction.x);
      // Buttons in line with this one (overlapping across the move) come first, the
      // nearest of them; then the others, straight ahead before far to the side.
      const bool horizontal = direction.x != 0;
      const float lo = horizontal ? from->rect.min.y : from->rect.min.x;
      const float hi = horizontal ? from->rect.max.y : from->rect.max.x;
      const float otherLo = horizontal ? node.rect.min.y : node.rect.min.x;
      const float otherHi = horizontal ? node.rect.max.y : node.rect.max.x;
      const bool inLine = otherLo < hi && otherHi > lo;
      const float score = inLine ? along : kOutOfLine + along + 2.5f * across;
      // Equal scores (a button centred above two) go to the one read first.
      const bool tie = std::fabs(score - bestScore) < 0.5f;
      if ((!tie && score < bestScore) ||
          (tie && best && readFirst(node.rect, layout.find(best->object())->rect))) {
        bestScore = std::min(score, bestScore);
        best = b;
      }
    }
  }
  return best;
}

void FocusNavigator::update(Input& input, const UiLayout& layout) {
  if (input.pointerDown()) clear();
  if (Button* f = focused_.get(); f && !reachable(*f, layout)) clear();

  Vec2 direction(0);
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
  if (direction != Vec2(0)) {
    if (Button* next = nextInDirection(direction, layout)) focus(next);
    return;
  }
  Ref<Button> target = focused_;  // the click may change the interface or load a scene
  target->click();
}

}  // namespace engine
