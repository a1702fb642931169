/*
 * Flattens the canvas trees into one list of window-pixel rectangles and answers pointer queries
 * from it. build sorts the outermost canvases and visit walks each tree parent first, so list
 * order is drawing order and topmost can search it backwards. index_ maps objects to positions in
 * nodes_, and both are refilled together by build, which invalidates node pointers handed out
 * earlier. The modal state is separate: it survives a build and limits which hits are accepted.
 */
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
  // Gathered from the object upwards and then reversed, so comparing two paths element by element
  // gives tree order: {0, 2} comes before {0, 3} and {1}.
  std::vector<size_t> path;
  const SceneObject* o = &object;
  for (; o->parent(); o = o->parent()) path.push_back(o->transform().siblingIndex());
  const auto& roots = world.roots();
  path.push_back(static_cast<size_t>(std::find(roots.begin(), roots.end(), o) - roots.begin()));
  std::reverse(path.begin(), path.end());
  return path;
}

// `parent` with the edges that lie on `area`'s edges moved out to `screen`'s.
Rect reachingScreen(const Rect& parent, const Rect& area, const Rect& screen) {
  // Tolerance for rounding in the layout arithmetic. With the area's left edge at 40 and the
  // screen's at 0, a parent edge at 40.2 moves to 0 while one at 60 stays.
  constexpr float kOn = 0.5f;  // pixels
  Rect r = parent;
  if (std::fabs(r.min.x - area.min.x) < kOn) r.min.x = std::min(r.min.x, screen.min.x);
  if (std::fabs(r.min.y - area.min.y) < kOn) r.min.y = std::min(r.min.y, screen.min.y);
  if (std::fabs(r.max.x - area.max.x) < kOn) r.max.x = std::max(r.max.x, screen.max.x);
  if (std::fabs(r.max.y - area.max.y) < kOn) r.max.y = std::max(r.max.y, screen.max.y);
  return r;
}

Rect intersection(const Rect& a, const Rect& b) {
  Rect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
  // Rectangles that do not overlap would give a max below min; this makes the result empty
  // instead. For 0 to 10 and 20 to 30, min is 20 and max is raised from 10 to 20.
  r.max = glm::max(r.max, r.min);
  return r;
}
}  // namespace

const Rect& ScreenAreas::of(Canvas::Area area) const {
  switch (area) {
    case Canvas::Area::SafeArea:
      return safe;
    case Canvas::Area::ClearArea:
      return clear;
    case Canvas::Area::Screen:
      break;
  }
  return screen;
}

void UiLayout::build(World& world, const ScreenAreas& areas) {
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
  // screen_ and area_ are set before the walk because visit reads them for bleeding objects; area_
  // changes with each canvas.
  screen_ = areas.screen;
  for (auto& [position, c] : canvases) {
    area_ = areas.of(c->area);
    const float unit = c->scaleFor(areas.screen.size());
    // The index is taken before the push, so it is the position the new node is about to get.
    index_[&c->object()] = nodes_.size();
    nodes_.push_back({&c->object(), c, area_, unit});
    for (Transform* child : c->object().transform().children())
      visit(child->object(), c, area_, unit);
  }
}

void UiLayout::visit(SceneObject& object, Canvas* canvas, const Rect& parent, float unit) {
  // Returning here skips the whole subtree, so checking the object's own flag is enough for its
  // descendants.
  if (!object.activeSelf()) return;
  const RectTransform* rt = object.getComponent<RectTransform>();
  const bool bleeds = rt && rt->bleed;
  Rect r = rt ? rt->layout(bleeds ? reachingScreen(parent, area_, screen_) : parent, unit) : parent;
  const Vec3 s = object.transform().localScale();
  // Shrunk to nothing (a closed dialog's animation ends there): nothing to draw or hit.
  if (std::fabs(s.x) < 1e-4f || std::fabs(s.y) < 1e-4f) return;
  if (s.x != 1 || s.y != 1) {  // scaled about the pivot, children with it
    const Vec2 pivot = r.at(rt ? rt->pivot : Vec2(0.5f));
    // With a rectangle from 0 to 100, pivot 0.5 and scale 0.5, the corners become 25 and 75. A
    // negative scale swaps the corners, so min and max are sorted again below.
    const Vec2 a = pivot + (r.min - pivot) * Vec2(s.x, s.y);
    const Vec2 b = pivot + (r.max - pivot) * Vec2(s.x, s.y);
    r = {glm::min(a, b), glm::max(a, b)};
    // One unit serves both axes, so an uneven scale is averaged: scale (2, 1) multiplies it by
    // 1.5.
    unit *= (std::fabs(s.x) + std::fabs(s.y)) * 0.5f;
  }
  index_[&object] = nodes_.size();
  nodes_.push_back({&object, canvas, r, unit});
  // A bleeding object may cover the whole screen, but its children are laid out only in the part
  // inside the canvas's area.
  const Rect inner = bleeds ? intersection(r, area_) : r;
  for (Transform* child : object.transform().children())
    visit(child->object(), canvas, inner, unit);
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

// The search ends at the first node that takes pointers, even when the modal layer refuses it; the
// result is then nullptr rather than a node further down.
const UiNode* UiLayout::topmost(Vec2 p) const {
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
    if (it->rect.contains(p) && takesPointer(*it->object))
      return takesInput(*it->object) ? &*it : nullptr;
  return nullptr;
}

bool UiLayout::takesInput(const SceneObject& object) const {
  if (!modal_) return true;
  // The climb starts at the object itself, so the modal root takes input too. With a null root the
  // loop never runs and everything is refused.
  for (const SceneObject* o = &object; o && modalRoot_; o = o->parent())
    if (o == modalRoot_) return true;
  return false;
}

}  // namespace engine
