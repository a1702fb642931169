#pragma once
// Every live scene object: the active scene's and those kept across loads.
// Owns the objects, keeps the order of roots, runs the per-frame hooks over
// active components, and applies deferred destruction at the end of a frame.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/SceneObject.h"

namespace engine {

class Engine;

class World {
 public:
  explicit World(Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return engine_; }

  // A new active object at the origin, under `parent` (or a root).
  SceneObject& create(std::string name, SceneObject* parent = nullptr);
  // A copy of `original` and its subtree: components with their reflected field
  // values; references into the copied subtree point at the copy.
  SceneObject& instantiate(SceneObject& original, SceneObject* parent = nullptr);

  // Destroys `object` (or just `component`) at the end of the frame in which
  // `delaySeconds` of scaled time have passed.
  void destroy(SceneObject& object, float delaySeconds = 0);
  void destroy(Component& component);
  // Destroys at once. Refused (with a warning) while the world runs a hook of a
  // component of the object or of one below it: use destroy() there.
  void destroyImmediate(SceneObject& object);
  // True while the world runs a hook (update, late or fixed update) of one of
  // `object`'s components.
  bool runsHookOf(const SceneObject& object) const;

  const std::vector<SceneObject*>& roots() const { return roots_; }
  // First object (hierarchy order) at a "/"-separated path of names from a root.
  SceneObject* findPath(std::string_view path, bool includeInactive = true) const;
  // First object (hierarchy order) at `path` below `from`; "" or "." is `from` itself.
  static SceneObject* findBelow(SceneObject& from, std::string_view path,
                                bool includeInactive = true);
  // First active object with the tag, in hierarchy order; nullptr when none.
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  // Calls `visit` for every object in hierarchy order; stop by returning false.
  void forEach(const std::function<bool(SceneObject&)>& visit, bool includeInactive = true) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    forEach([&](SceneObject& o) {
      if (!includeInactive && !o.activeInHierarchy()) return true;
      found = o.getComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  size_t objectCount() const { return objects_.size(); }

  // --- used by the frame loop ----------------------------------------------
  void startPending();
  void runFixedUpdate();
  void runUpdate();
  void runLateUpdate();
  // Applies due destruction; `now` is scaled time.
  void flushDestroyed(double now);
  // Destroys every root not kept across loads, except those in `keep`.
  void unloadScene(const std::vector<SceneObject*>& keep = {});
  // Sends onApplicationQuit to every active, enabled component.
  void broadcastQuit();
  // Sends onApplicationPause(paused) to every active, enabled component.
  void broadcastApplicationPause(bool paused);
  size_t activeComponentCount() const { return activeCount_; }

  // While batching (scene loading), added components get no hooks until commitBatch.
  void beginBatch() { ++batching_; }
  void commitBatch(const std::vector<SceneObject*>& roots);
  void abortBatch(const std::vector<SceneObject*>& roots);

  // --- used by SceneObject and Component ------------------------------------
  void refreshComponent(Component& c);
  void hierarchyChanged(SceneObject& object, bool wasActive);

 private:
  // Started components of types that override one hook, in activation order.
  struct HookList {
    std::vector<Component*> items;  // null where a component left
    size_t live = 0;
  };
  static constexpr int kHookLists = 3;  // update, lateUpdate, fixedUpdate (HookBits order)
  void runHook(int list, void (Component::*hook)());
  void addActive(Component& c);
  void removeActive(Component& c);
  void compactHooks();
  void deleteTree(SceneObject& object);
  // onDisable and onDestroy for a tree about to be deleted.
  void retireTree(SceneObject& object);
  // Deletes whole trees (roots or not) without hooks.
  void deleteRoots(std::vector<SceneObject*> doomed);
  void addRoot(SceneObject& object);
  void removeRoot(SceneObject& object);
  static void forEachInTree(SceneObject& root, const std::function<void(SceneObject&)>& visit);

  Engine& engine_;
  std::unordered_map<SceneObject*, std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  HookList hooks_[kHookLists];
  size_t activeCount_ = 0;
  int iterating_ = 0;
  std::vector<const SceneObject*> hookObjects_;  // whose hooks run now, innermost last
  std::vector<Ref<Component>> startQueue_;
  struct PendingDestroy {
    Ref<SceneObject> object;
    Ref<Component> component;
    double due;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  int batching_ = 0;
};

}  // namespace engine
