#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
// Objects are created and destroyed through World; hold them by Ref.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"

namespace engine {

class World;
class Engine;
struct TypeInfo;

inline constexpr std::string_view kUntagged = "Untagged";

class SceneObject {
 public:
  SceneObject(World& world, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  World& world() const { return world_; }
  Engine& engine() const;
  HandleId handleId() const { return handle_; }
  Ref<SceneObject> ref() { return Ref<SceneObject>(this); }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Activating or deactivating runs onEnable / onDisable on the affected subtree.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const;
  // Names from the root, separated by "/".
  std::string path() const;

  // Adds a component; awake and onEnable run at once if the object is active.
  template <class T>
  T* addComponent() {
    return static_cast<T*>(addComponent(typeInfoOf<T>()));
  }
  Component* addComponent(const TypeInfo& type);

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // This object, then its ancestors; inactive objects skipped unless asked.
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const {
    for (const SceneObject* o = this; o; o = o->parent())
      if (includeInactive || o->activeInHierarchy())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  // This object, then its descendants depth first; inactive ones skipped unless asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->object().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  Component* findComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool isDestroying() const { return destroying_; }
  // Survives scene loads (applies to the object's root).
  void keepAcrossLoads();
  bool persistent() const { return persistent_; }

  // Internal: the transform reports a new parent.
  void hierarchyChanged(bool wasActiveInHierarchy);

 private:
  friend class World;
  template <class T>
  static const TypeInfo& typeInfoOf();
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* c : transform_.children())
      c->object().collectInChildren<T>(out, includeInactive);
  }
  void refreshActivation();

  World& world_;
  HandleId handle_;
  std::string name_;
  std::string tag_{kUntagged};
  int layer_ = kDefaultLayer;
  bool activeSelf_ = true;
  bool destroying_ = false;
  bool inRoots_ = false;  // listed in World::roots()
  bool persistent_ = false;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "platform/core/TypeInfo.h"

template <class T>
const engine::TypeInfo& engine::SceneObject::typeInfoOf() {
  return engine::typeInfo<T>();
}

template <class T>
T* engine::Component::getComponent() const {
  return object_->getComponent<T>();
}
