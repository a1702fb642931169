/*
 * Ties a name, a transform and a list of owned components to a handle that refers to the object.
 * Parent and children are read from the transform, so the hierarchy is stored in one place. A
 * change of active state walks down the subtree and passes each component to
 * World::refreshComponent.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"
#include "platform/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(world), name_(std::move(name)) {
  handle_ = handles::acquire(this);
}

SceneObject::~SceneObject() {
  // Components go first, while the handle is still held and the object's other members are still
  // alive for their destructors.
  components_.clear();
  handles::release(handle_);
}

HandleId handleIdOf(const SceneObject* object) {
  return object->handleId();
}

const std::string& Collision::otherTag() const {
  static const std::string none;
  return other ? other->tag() : none;
}

Engine& SceneObject::engine() const {
  return world_.engine();
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent())
    if (!o->activeSelf_) return false;
  return true;
}

void SceneObject::setActive(bool active) {
  // Setting the same value again returns before any component is refreshed.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActivation();
}

void SceneObject::refreshActivation() {
  // Copy: hooks may add components or children.
  std::vector<Component*> comps;
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) world_.refreshComponent(*c);
  // Held by Ref because a hook may destroy a sibling; a child that is gone by its turn tests false
  // and is skipped.
  std::vector<Ref<SceneObject>> kids;
  for (Transform* t : transform_.children()) kids.emplace_back(&t->object());
  for (auto& k : kids)
    if (k) k->refreshActivation();
}

SceneObject* SceneObject::parent() const {
  return transform_.parent() ? &transform_.parent()->object() : nullptr;
}

std::string SceneObject::path() const {
  std::string p = name_;
  for (const SceneObject* o = parent(); o; o = o->parent()) p = o->name_ + "/" + p;
  return p;
}

Component* SceneObject::addComponent(const TypeInfo& type) {
  if (!type.create) return nullptr;
  auto owned = type.create();
  Component* c = owned.get();
  c->object_ = this;
  c->type_ = &type;
  components_.push_back(std::move(owned));
  // Comes last because the component must already know its object and type, and be in the list,
  // when its hooks run.
  world_.refreshComponent(*c);
  return c;
}

Component* SceneObject::findComponent(std::string_view typeName) const {
  for (auto& c : components_)
    if (!c->destroyed_ && c->type().name == typeName) return c.get();
  return nullptr;
}

void SceneObject::keepAcrossLoads() {
  transform_.root().object().persistent_ = true;
}

void SceneObject::hierarchyChanged(bool wasActiveInHierarchy) {
  world_.hierarchyChanged(*this, wasActiveInHierarchy);
}

}  // namespace engine
