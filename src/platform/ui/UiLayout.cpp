#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawable.h"

namespace engine {

namespace {
// Sibling indices from the root down (the root's place among the world's roots first).
std::vector<size_t> hierarchyPosition(const World& world, const SceneObject& object) {
  std::vector<size_t> path;
  const SceneObject* o = &object;
  for (; o->parent(); o = o->parent()) path.push_back(o->transform().siblingIndex());
  const auto& roots = world.roots();
  path.push_back(static_cast<size_t>(std::find(roots.begin(), roots.end(), o) - roots.begin()));
  std::reverse(path.begin(), path.end());
  return path;
}
}  // namespace

void UiLayout::build(World& world, Vec2 screen) {
  nodes_.clear();
  index_.clear();
  // The active canvases of this world, outermost only: a canvas inside another is
  // laid out as part of the outer one. Ordered by sort order, then hierarchy order.
  std::vector<std::pair<std::vector<size_t>, Canvas*>> canvases;
  for (const Ref<Canvas>& ref : Canvas::active()) {
    Canvas* c = ref.get();
    if (!c || &c->object().world() != &world || !c->isActiveAndEnabled()) continue;
    const SceneObject& o = c->object();
    if (o.parent() && o.parent()->getComponentInParent<Canvas>()) continue;
    canvases.emplace_back(hierarchyPosition(world, o), c);
  }
  std::sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
    if (a.second->sortOrder != b.second->sortOrder)
      return a.second->sortOrder < b.second->sortOrder;
    return a.first < b.first;
  });
  for (auto& [position, c] : canvases) {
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
    if (it->rect.contains(p) && takesPointer(*it->object))
      return takesInput(*it->object) ? &*it : nullptr;
  return nullptr;
}

bool UiLayout::takesInput(const SceneObject& object) const {
  if (!modal_) return true;
  for (const SceneObject* o = &object; o && modalRoot_; o = o->parent())
    if (o == modalRoot_) return true;
  return false;
}

}  // namespace engine
