/*
 * Turns each frame's pointer list into calls on interface controls. route first ends captures
 * whose pointer has left the list, then offers new presses to the control handlerAt finds, drags
 * or releases captured pointers, and last updates mouse hover. captures_ maps a pointer id to its
 * holder, so movement keeps going to that holder even outside its rectangle. Hits and nodes come
 * from the layout passed in, which must be built beforehand.
 */
#include "platform/ui/PointerRouter.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/PointerTarget.h"

namespace engine {
namespace {

PointerTarget* asTarget(Component* c) {
  return c && c->isActiveAndEnabled() ? dynamic_cast<PointerTarget*>(c) : nullptr;
}

}  // namespace

// Climbs from the top-most hit and stops at the first ancestor without a node. A blocking image
// with no control on or above it yields nullptr, so the pointer does not fall through to what lies
// beneath.
Component* PointerRouter::handlerAt(const UiLayout& layout, Vec2 p) {
  const UiNode* top = layout.topmost(p);
  for (SceneObject* o = top ? top->object : nullptr; o && layout.find(*o); o = o->parent())
    for (auto& c : o->components())
      if (asTarget(c.get())) return c.get();
  return nullptr;
}

Component* PointerRouter::captured(int id) const {
  auto it = captures_.find(id);
  return it == captures_.end() ? nullptr : it->second.get();
}

void PointerRouter::clear() {
  captures_.clear();
  hovered_ = nullptr;
}

void PointerRouter::route(const std::vector<PointerState>& pointers, const UiLayout& layout) {
  // Captures of pointers that vanished without a release end outside.
  for (auto it = captures_.begin(); it != captures_.end();) {
    const bool known = std::any_of(pointers.begin(), pointers.end(),
                                   [&](const PointerState& p) { return p.id == it->first; });
    PointerTarget* t = asTarget(it->second.get());
    if (!known && t) {
      const UiNode* node = layout.find(it->second->object());
      t->pointerReleased({it->first, Vec2(0), node ? *node : UiNode{}}, false);
    }
    it = known ? std::next(it) : captures_.erase(it);
  }

  for (const PointerState& p : pointers) {
    Component* under = handlerAt(layout, p.position);
    if (p.pressedThisFrame && !captures_.count(p.id)) {
      if (PointerTarget* t = asTarget(under)) {
        const UiNode* node = layout.find(under->object());
        if (node && t->pointerPressed({p.id, p.position, *node})) captures_[p.id] = under;
      }
    }
    // A press captured just above is handled here too, so a pointer already up again in the same
    // frame gets both pointerPressed and pointerReleased.
    auto cap = captures_.find(p.id);
    if (cap == captures_.end()) continue;
    Component* holder = cap->second.get();
    PointerTarget* t = asTarget(holder);
    const UiNode* node = holder ? layout.find(holder->object()) : nullptr;
    if (!t || !node) {  // hidden or gone: it let go itself when disabled
      captures_.erase(cap);
      continue;
    }
    if (!layout.takesInput(holder->object())) {  // a modal layer came up over it
      captures_.erase(cap);
      t->pointerReleased({p.id, p.position, *node}, false);
      continue;
    }
    const PointerEvent e{p.id, p.position, *node};
    if (p.held) {
      t->pointerDragged(e);
    } else {
      // Erased before the call, so no iterator is in use while the handler runs.
      captures_.erase(cap);
      t->pointerReleased(e, under == holder);
    }
  }

  // With no mouse pointer in the list this stays null, which ends the current hover.
  Component* over = nullptr;
  for (const PointerState& p : pointers)
    if (p.id == Input::kMousePointer) over = handlerAt(layout, p.position);
  if (over != hovered_.get()) {
    if (PointerTarget* old = asTarget(hovered_.get())) old->pointerHover(false);
    if (PointerTarget* now = asTarget(over)) now->pointerHover(true);
    hovered_ = over;
  }
}

}  // namespace engine
