/*
 * Keeps each object in objects_ and the parentless ones in roots_, and turns changes of hierarchy
 * and flags into component hooks. refreshComponent decides on awake, onEnable and onDisable; a
 * component that becomes enabled enters the hook lists walked by runHook and, until it has
 * started, the queue drained by startPending. Destruction with hooks has two steps: retireTree
 * calls onDisable and onDestroy while the tree is still whole, then deleteTree frees it. While
 * batching_ is above zero refreshComponent does nothing, so trees can be built or torn down
 * silently.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

World::World(Engine& engine) : engine_(engine) {}

World::~World() {
  // Tear down without hooks: the engine is going away.
  ++batching_;
  deleteRoots(roots_);
}

SceneObject& World::create(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& o = *owned;
  // objects_ takes ownership here; the reference stays valid because only the unique_ptr moves,
  // not the object.
  objects_.emplace(&o, std::move(owned));
  if (parent)
    o.transform().setParent(&parent->transform(), false);
  else
    addRoot(o);
  return o;
}

namespace {

// Maps paths of the original subtree onto the copy; other paths resolve in the world.
class CopyResolver : public RefResolver {
 public:
  CopyResolver(const World& world, const std::map<const SceneObject*, SceneObject*>& map)
      : world_(world), map_(map) {}
  // Looks the path up among the originals, then swaps the result for its copy if it has one. A
  // path that finds nothing stays null.
  SceneObject* resolve(std::string_view path) const override {
    SceneObject* o = world_.findPath(path);
    auto it = map_.find(o);
    return it != map_.end() ? it->second : o;
  }

 private:
  const World& world_;
  const std::map<const SceneObject*, SceneObject*>& map_;
};

// Builds objects and components only, and records each original with its copy. Field values wait
// until the map is complete, because a field may refer to an object that is copied later.
void copyStructure(World& w, const SceneObject& from, SceneObject& to,
                   std::map<const SceneObject*, SceneObject*>& map) {
  map[&from] = &to;
  to.setTag(from.tag());
  to.setLayer(from.layer());
  to.setActive(from.activeSelf());
  to.transform().setLocalPosition(from.transform().localPosition());
  to.transform().setLocalRotation(from.transform().localRotation());
  to.transform().setLocalScale(from.transform().localScale());
  for (auto& c : from.components())
    if (Component* copy = to.addComponent(c->type())) copy->setEnabled(c->enabled());
  for (Transform* child : from.transform().children())
    copyStructure(w, child->object(), w.create(child->object().name(), &to), map);
}

}  // namespace

SceneObject& World::instantiate(SceneObject& original, SceneObject* parent) {
  std::map<const SceneObject*, SceneObject*> map;
  // Batching holds back awake and onEnable until the fields are filled in; without it the hooks
  // would see default values.
  beginBatch();
  SceneObject& copy = create(original.name() + "(Clone)", parent);
  copyStructure(*this, original, copy, map);
  CopyResolver resolver(*this, map);
  for (auto& [from, to] : map) {
    auto& src = from->components();
    auto& dst = to->components();
    for (size_t i = 0; i < src.size() && i < dst.size(); ++i)
      for (auto& f : src[i]->type().fields)
        if (auto err = f.set(*dst[i], f.get(*src[i]), &resolver); !err.empty())
          log().contentError(dst[i]->describe(), "copying field \"" + f.name + "\": " + err);
  }
  // The local pose was copied, which is relative to the original's parent. A copy made as a root
  // has no such parent, so it takes the world pose instead.
  if (parent == nullptr) {
    copy.transform().setPosition(original.transform().position());
    copy.transform().setRotation(original.transform().rotation());
  }
  commitBatch({&copy});
  return copy;
}

void World::destroy(SceneObject& object, float delaySeconds) {
  // A negative delay counts as zero. At time 10 a delay of 2.5 makes the entry due at 12.5.
  pendingDestroy_.push_back(
      {&object, nullptr, engine_.clock().time() + std::max(0.0f, delaySeconds)});
}

void World::destroy(Component& component) {
  pendingDestroy_.push_back({nullptr, &component, engine_.clock().time()});
}

void World::destroyImmediate(SceneObject& object) {
  // A hook run by retireTree may ask for the same object again; the flag set there ends that
  // second call.
  if (object.destroying_) return;
  // Hooks can nest, so every object on the stack is checked, not just the innermost. Deleting one
  // of them would free a component whose method is still running.
  for (const SceneObject* running : hookObjects_)
    if (running == &object || running->transform().isChildOf(object.transform())) {
      log().warning("{}: cannot be destroyed at once from inside a hook of {}; use destroy()",
                    object.path(), running->path());
      return;
    }
  retireTree(object);
  deleteTree(object);
}

void World::retireTree(SceneObject& object) {
  std::vector<SceneObject*> tree;
  forEachInTree(object, [&](SceneObject& o) { tree.push_back(&o); });
  // The whole tree is marked before the first hook runs, so nothing a hook does can make
  // refreshComponent enable a component of a doomed object. All onDisable calls then come before
  // the first onDestroy.
  for (SceneObject* o : tree) o->destroying_ = true;
  for (SceneObject* o : tree)
    for (auto& c : o->components_)
      if (c->activeAndEnabled_) {
        c->activeAndEnabled_ = false;
        removeActive(*c);
        c->onDisable();
      }
  for (SceneObject* o : tree)
    for (auto& c : o->components_) {
      c->destroyed_ = true;
      // A component that never had awake gets no onDestroy.
      if (c->awoken_) c->onDestroy();
    }
}

void World::forEachInTree(SceneObject& root, const std::function<void(SceneObject&)>& visit) {
  visit(root);
  // Takes a copy of the child list, so the walk does not depend on the list staying unchanged
  // during the visits.
  std::vector<Transform*> kids = root.transform().children();
  for (Transform* k : kids) forEachInTree(k->object(), visit);
}

void World::deleteTree(SceneObject& object) {
  // Works on a copy because each deleted child detaches itself from this object. Children go
  // before their parent, last one first.
  std::vector<Transform*> kids = object.transform().children();
  for (auto k = kids.rbegin(); k != kids.rend(); ++k) deleteTree((*k)->object());
  for (auto& c : object.components_) {
    c->destroyed_ = true;
    removeActive(*c);
  }
  if (object.transform().parent()) {
    // Detach without activation hooks.
    ++batching_;
    object.transform().changeParent(nullptr, false);
    --batching_;
  }
  // Letting go of the parent can put the object among the roots; it must leave them before its
  // memory is freed, or roots_ would keep a dangling pointer.
  if (object.inRoots_) removeRoot(object);
  objects_.erase(&object);
}

// The list is taken by value on purpose: the destructor passes roots_ itself, which is erased from
// below.
void World::deleteRoots(std::vector<SceneObject*> doomed) {
  // One pass over the roots for all of them, not one per root.
  std::unordered_set<SceneObject*> gone;
  for (SceneObject* r : doomed) {
    gone.insert(r);
    // With the flag cleared, deleteTree skips removeRoot and its search for these objects.
    r->inRoots_ = false;
  }
  roots_.erase(std::remove_if(roots_.begin(), roots_.end(),
                              [&](SceneObject* r) { return gone.count(r) != 0; }),
               roots_.end());
  std::vector<Ref<SceneObject>> refs(doomed.begin(), doomed.end());  // one may hold another
  for (auto& r : refs)
    if (r) deleteTree(*r);
}

void World::addRoot(SceneObject& object) {
  object.inRoots_ = true;
  roots_.push_back(&object);
}

// Searched from the back: the roots that leave are mostly the newest (an object
// made at the top and then placed under its parent, a child let go while its
// tree is deleted), so a scene of many objects comes and goes in linear time.
void World::removeRoot(SceneObject& object) {
  object.inRoots_ = false;
  const auto it = std::find(roots_.rbegin(), roots_.rend(), &object);
  // Turns the reverse iterator into a forward one at the same element: for B in A, B, C, the next
  // reverse position is A, and its base is B.
  if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

void World::flushDestroyed(double now) {
  std::vector<PendingDestroy> due;
  // Moves due entries to the back, with both groups in request order. At now = 5, entries due at
  // 4, 6 and 5 leave 6 pending and handle 4, then 5. They are taken out of pendingDestroy_ before
  // any hook runs, since hooks may append to it.
  auto split = std::stable_partition(pendingDestroy_.begin(), pendingDestroy_.end(),
                                     [&](const PendingDestroy& p) { return p.due > now; });
  due.assign(split, pendingDestroy_.end());
  pendingDestroy_.erase(split, pendingDestroy_.end());
  for (auto& p : due) {
    if (SceneObject* o = p.object.get()) destroyImmediate(*o);
    if (Component* c = p.component.get()) {
      if (c->destroyed_) continue;
      SceneObject& owner = c->object();
      if (c->activeAndEnabled_) {
        c->activeAndEnabled_ = false;
        removeActive(*c);
        c->onDisable();
      }
      c->destroyed_ = true;
      if (c->awoken_) c->onDestroy();
      auto& list = owner.components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& u) { return u.get() == c; }),
                 list.end());
    }
  }
  // Drops waiting entries whose target has meanwhile been destroyed some other way.
  pendingDestroy_.erase(
      std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                     [](const PendingDestroy& p) { return !p.object && !p.component; }),
      pendingDestroy_.end());
}

void World::unloadScene(const std::vector<SceneObject*>& keep) {
  const std::unordered_set<const SceneObject*> kept(keep.begin(), keep.end());
  // The hooks run by retireTree may destroy other roots on the list, so it holds Refs and is
  // checked again before each step. Every tree is retired before the first is deleted, so hooks
  // can still reach objects in the other trees.
  std::vector<Ref<SceneObject>> doomed;
  for (SceneObject* r : roots_)
    if (!r->persistent_ && !kept.count(r)) doomed.emplace_back(r);
  for (auto& r : doomed)
    if (r && !r->destroying_) retireTree(*r);
  std::vector<SceneObject*> left;
  for (auto& r : doomed)
    if (r) left.push_back(r.get());
  deleteRoots(left);
}

void World::broadcastQuit() {
  // Targets are gathered before the first call because a handler may create, destroy or disable
  // things. Each is checked again just before its turn.
  std::vector<Ref<Component>> targets;
  forEach([&](SceneObject& o) {
    for (auto& c : o.components_)
      if (c->activeAndEnabled_) targets.emplace_back(c.get());
    return true;
  });
  for (auto& c : targets)
    if (c && c->isActiveAndEnabled()) c->onApplicationQuit();
}

void World::broadcastApplicationPause(bool paused) {
  std::vector<Ref<Component>> targets;
  forEach([&](SceneObject& o) {
    for (auto& c : o.components_)
      if (c->activeAndEnabled_) targets.emplace_back(c.get());
    return true;
  });
  for (auto& c : targets)
    if (c && c->isActiveAndEnabled()) c->onApplicationPause(paused);
}

SceneObject* World::findBelow(SceneObject& from, std::string_view path, bool includeInactive) {
  if (!includeInactive && !from.activeSelf()) return nullptr;
  if (path.empty() || path == ".") return &from;
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  // "A/B/C" splits into head "A" and rest "B/C". Without a slash the rest is empty, which makes
  // the next call return the matched object itself.
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  // Depth-first, so the first match in hierarchy order wins even when names repeat.
  for (Transform* c : from.transform().children())
    if (c->object().name() == head)
      if (SceneObject* hit = findBelow(c->object(), rest, includeInactive)) return hit;
  return nullptr;
}

SceneObject* World::findPath(std::string_view path, bool includeInactive) const {
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  for (SceneObject* r : roots_)
    if (r->name() == head)
      if (SceneObject* hit = findBelow(*r, rest, includeInactive)) return hit;
  return nullptr;
}

// False from `visit` ends the whole walk, while an inactive object only hides its own subtree.
// roots_ is iterated directly, so `visit` must not add or remove roots.
void World::forEach(const std::function<bool(SceneObject&)>& visit, bool includeInactive) const {
  std::function<bool(SceneObject&)> walk = [&](SceneObject& o) {
    if (!includeInactive && !o.activeSelf()) return true;
    if (!visit(o)) return false;
    for (Transform* c : o.transform().children())
      if (!walk(c->object())) return false;
    return true;
  };
  for (SceneObject* r : roots_)
    if (!walk(*r)) return;
}

SceneObject* World::findWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  forEach(
      [&](SceneObject& o) {
        if (o.tag() == tag) found = &o;
        return found == nullptr;
      },
      false);
  return found;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  forEach(
      [&](SceneObject& o) {
        if (o.tag() == tag) out.push_back(&o);
        return true;
      },
      false);
  return out;
}

// --- lifecycle -------------------------------------------------------------

void World::refreshComponent(Component& c) {
  // Brings one component in line with its object's activity and its own enabled flag. Calling it
  // again with nothing changed does nothing.
  if (batching_ > 0 || c.destroyed_ || c.object_->destroying_) return;
  if (!c.object_->activeInHierarchy()) {
    if (c.activeAndEnabled_) {
      c.activeAndEnabled_ = false;
      removeActive(c);
      c.onDisable();
    }
    return;
  }
  if (!c.awoken_) {
    // Set before the call so that a refresh from inside awake does not run it twice. Awake needs
    // only an active object, so a disabled component gets it too.
    c.awoken_ = true;
    c.awake();
    // Awake may have destroyed the component or deactivated its object, so the state is read
    // afresh from here on.
    if (c.destroyed_ || !c.object_->activeInHierarchy()) return;
  }
  const bool should = c.enabled_;
  if (should == c.activeAndEnabled_) return;
  c.activeAndEnabled_ = should;
  if (should) {
    addActive(c);
    if (!c.started_ && !c.queuedForStart_) {
      c.queuedForStart_ = true;
      startQueue_.emplace_back(&c);
    }
    c.onEnable();
  } else {
    removeActive(c);
    c.onDisable();
  }
}

void World::hierarchyChanged(SceneObject& object, bool wasActive) {
  const bool isRoot = object.transform().parent() == nullptr;
  if (isRoot && !object.inRoots_) addRoot(object);
  if (!isRoot && object.inRoots_) removeRoot(object);
  // Hooks are needed only if the move changed the activity, as when an active object goes under an
  // inactive parent.
  if (object.activeInHierarchy() != wasActive) object.refreshActivation();
}

void World::commitBatch(const std::vector<SceneObject*>& roots) {
  // The count drops first, because refreshComponent ignores calls while it is above zero. Going
  // from 2 to 1, an inner commit returns without activating its roots.
  --batching_;
  if (batching_ > 0) return;
  std::vector<Ref<SceneObject>> refs(roots.begin(), roots.end());
  for (auto& r : refs)
    if (r) r->refreshActivation();
}

void World::abortBatch(const std::vector<SceneObject*>& roots) {
  // Deleted while the batch is still open, so the unfinished objects go without hooks.
  deleteRoots(roots);
  --batching_;
}

void World::addActive(Component& c) {
  if (c.listed_) return;
  c.listed_ = true;
  ++activeCount_;
  // Bit i of hookMask stands for list i: a mask of 5 (bits 0 and 2) enters update and fixedUpdate.
  // hookIndex_ remembers the slot so that removal needs no search.
  for (int i = 0; i < kHookLists; ++i)
    if (c.type_->hookMask & (1u << i)) {
      c.hookIndex_[i] = static_cast<int>(hooks_[i].items.size());
      hooks_[i].items.push_back(&c);
      ++hooks_[i].live;
    }
}

void World::removeActive(Component& c) {
  if (!c.listed_) return;
  c.listed_ = false;
  --activeCount_;
  for (int i = 0; i < kHookLists; ++i)
    if (c.hookIndex_[i] >= 0) {
      // The slot is emptied rather than erased, because runHook may be walking this list by index.
      hooks_[i].items[c.hookIndex_[i]] = nullptr;
      c.hookIndex_[i] = -1;
      --hooks_[i].live;
    }
  if (iterating_ == 0) compactHooks();
}

void World::compactHooks() {
  for (int i = 0; i < kHookLists; ++i) {
    HookList& h = hooks_[i];
    // Waits until at least half the slots, and 16 or more, are empty, so the cost is spread over
    // many removals. With 10 live components it compacts from 36 slots on.
    if (h.items.size() < 2 * h.live + 16) continue;
    size_t w = 0;
    for (Component* c : h.items)
      if (c) {
        // Survivors move forward in their old order, and each must learn its new slot or a later
        // removal would clear another component's.
        c->hookIndex_[i] = static_cast<int>(w);
        h.items[w++] = c;
      }
    h.items.resize(w);
  }
}

void World::startPending() {
  // Starting may create objects whose components must start in this pass too.
  while (!startQueue_.empty()) {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& r : queue) {
      Component* c = r.get();
      if (!c) continue;
      // Cleared even if start is skipped below, so a component disabled before its start can be
      // queued again when it is next enabled.
      c->queuedForStart_ = false;
      if (c->started_ || !c->activeAndEnabled_) continue;
      c->started_ = true;
      c->start();
    }
  }
}

void World::runHook(int list, void (Component::*hook)()) {
  ++iterating_;
  // Walks by index because a hook may enable components, and the push_back may move the storage.
  // iterating_ holds off compaction, so the slots keep their places.
  auto& items = hooks_[list].items;
  const size_t n = items.size();  // components enabled during the pass wait for the next
  for (size_t i = 0; i < n; ++i) {
    Component* c = items[i];
    if (!c || !c->started_) continue;
    hookObjects_.push_back(&c->object());
    (c->*hook)();
    hookObjects_.pop_back();
  }
  --iterating_;
  if (iterating_ == 0) compactHooks();
}

bool World::runsHookOf(const SceneObject& object) const {
  return std::find(hookObjects_.begin(), hookObjects_.end(), &object) != hookObjects_.end();
}

// The numbers passed here and below must match the bit order of hookMask used in addActive.
void World::runFixedUpdate() {
  runHook(2, &Component::fixedUpdate);
}
void World::runUpdate() {
  runHook(0, &Component::update);
}
void World::runLateUpdate() {
  runHook(1, &Component::lateUpdate);
}

}  // namespace engine
