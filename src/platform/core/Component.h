#pragma once
// Base of every behaviour attached to a scene object. The engine calls the
// hooks below; a type pays only for the hooks it overrides (see HookMask).
//
// Lifecycle: awake (once, when the object is first active), onEnable / onDisable
// (each time the component becomes or stops being active and enabled), start
// (once, before the first update), update / lateUpdate / fixedUpdate (while
// active and enabled and started), onDestroy (once, if awake ran).

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Contacts.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Engine;
struct TypeInfo;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  const TypeInfo& type() const { return *type_; }
  HandleId handleId() const { return handle_; }
  // "Path/To/Object (TypeName)", for log lines.
  std::string describe() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, and the object is active in the hierarchy.
  bool isActiveAndEnabled() const { return activeAndEnabled_; }

  // Calls this component's operation `op` after `delaySeconds` of scaled time.
  // Never cancelled; dropped if the component is destroyed first.
  void invoke(std::string_view op, float delaySeconds);
  // Runs `routine` now until its first wait; it lives as long as this component.
  void startRoutine(Routine routine);

  template <class T>
  T* getComponent() const;

  // --- hooks ---------------------------------------------------------------
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDestroy() {}
  virtual void onApplicationQuit() {}
  // The application went away (its window lost the focus, was minimised or hidden, the app was
  // sent to the background: true) or came back (false).
  virtual void onApplicationPause(bool /*paused*/) {}
  // After a scene or prefab file set every field, before anything wakes up: adds what
  // makes this component unusable ("field \"x\": ...") so the file is refused.
  virtual void checkContent(std::vector<std::string>& /*problems*/) const {}
  // Physics notifications, delivered after each fixed step.
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(SceneObject& /*other*/) {}
  virtual void onTriggerStay(SceneObject& /*other*/) {}
  virtual void onTriggerExit(SceneObject& /*other*/) {}
  virtual void onJointBreak(float /*breakForce*/) {}
  // This object's rigid body left the world's bounds (or its state went non-finite) and
  // was brought back to its last valid place, or, having none (it was put outside), taken
  // out of the simulation until it is moved; a component may move it somewhere better.
  virtual void onBodyRecovered() {}
  virtual void onParticleCollision(SceneObject& /*other*/) {}
  // Called by the animation system after the pose is evaluated, once per layer.
  virtual void onAnimatorIK(int /*layer*/) {}

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  HandleId handle_;
  bool enabled_ = true;
  bool activeAndEnabled_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool queuedForStart_ = false;
  bool listed_ = false;              // in World's lists of active components
  int hookIndex_[3] = {-1, -1, -1};  // position in each of World's per-hook lists
};

}  // namespace engine
