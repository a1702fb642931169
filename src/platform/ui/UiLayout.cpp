#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawable.h"

namespace engine {

void UiLayout::build(World& world, Vec2 screen) {
  nodes_.clear();
  index_.clear();
  std::vector<Canvas*> canvases;
  world.forEach([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return true;
    Canvas* c = o.getComponent<Canvas>();
    // A canvas inside another is laid out as part of the outer one.
    if (c && c->isActiveAndEnabled() && !(o.parent() && o.parent()->getComponentInParent<Canvas>()))
      canvases.push_back(c);
    return true;
  });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* c : canvases) {
    const Rect full{{0, 0}, screen};
    const float unit = c->scaleFor(screen);
    index_[&c->object()] = nodes_.size();
    nodes_.push_back({&c->object(), c, full, unit});
    for (Transform* child : c->object().transform().children())
      visit(child->object(), c, full, unit);
  }
}

void UiLayout::visit(SceneObject& object, Canvas* canvas, const Rect& parent, float unit) {
  if (!object.activeSelf()) return;
  const RectTransform* rt = object.getComponent<RectTransform>();
  Rect r = rt ? rt->layout(parent, unit) : parent;
  const Vec3 s = object.transform().localScale();
  // Shrunk to nothing (a closed dialog's animation ends there): nothing to draw or hit.
  if (std::fabs(s.x) < 1e-4f || std::fabs(s.y) < 1e-4f) return;
  if (s.x != 1 || s.y != 1) {  // scaled about the pivot, children with it
    const Vec2 pivot = r.at(rt ? rt->pivot : Vec2(0.5f));
    const Vec2 a = pivot + (r.min - pivot) * Vec2(s.x, s.y);
    const Vec2 b = pivot + (r.max - pivot) * Vec2(s.x, s.y);
    r = {glm::min(a, b), glm::max(a, b)};
    unit *= (std::fabs(s.x) + std::fabs(s.y)) * 0.5f;
  }
  index_[&object] = nodes_.size();
  nodes_.push_back({&object, canvas, r, unit});
  for (Transform* child : object.transform().children()) visit(child->object(), canvas, r, unit);
}

const UiNode* UiLayout::find(const SceneObject& object) const {
  auto it = index_.find(&object);
  return it == index_.end() ? nullptr : &nodes_[it->second];
}

bool UiLayout::takesPointer(const SceneObject& object) {
  for (auto& c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (dynamic_cast<const PointerTarget*>(c.get())) return true;
    if (auto* d = dynamic_cast<const UiDrawable*>(c.get()); d && d->blocksPointer()) return true;
  }
  return false;
}

const UiNode* UiLayout::topmost(Vec2 p) const {
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
    if (it->rect.contains(p) && takesPointer(*it->object)) return &*it;
  return nullptr;
}

}  // namespace engine
