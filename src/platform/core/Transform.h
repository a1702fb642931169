#pragma once
// Placement of a scene object: local position, rotation and scale relative to
// its parent, with world values derived on demand and cached until a change.

#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return owner_; }

  // Local values, relative to the parent.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }

  // World values.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return quatToEuler(rotation()); }
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  void setEulerAngles(const Vec3& degrees) { setRotation(eulerToQuat(degrees)); }
  const Mat4& localToWorld() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }

  // Moves by `delta` in the object's own axes (`worldSpace` false) or in world axes.
  void translate(const Vec3& delta, bool worldSpace = false);
  // Turns by Euler degrees about own axes (`worldSpace` false) or world axes.
  void rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  // Turns and moves the object about the world point `point` by `degrees` around `axis`.
  void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
  // Points +Z at `target`, keeping +Y as close to `up` as possible.
  void lookAt(const Vec3& target, const Vec3& up = kUp);

  // Hierarchy. With `keepWorld` the object stays where it is in the world.
  // Refused (with a warning) from a hook of the object's own components that the
  // world is running (update, late and fixed update) and while it is being destroyed.
  Transform* parent() const { return parent_; }
  void setParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // Direct child by name; nullptr when none.
  Transform* find(std::string_view name) const;
  bool isChildOf(const Transform& ancestor) const;
  Transform& root();
  size_t siblingIndex() const;

  // Called by a change in any ancestor.
  void markWorldDirty();
  // Counts the changes of the world placement: whoever kept the count knows
  // whether the object moved, turned, was scaled or reparented since.
  uint64_t worldVersion() const {
    refresh();
    return worldVersion_;
  }
  // Counts reparentings anywhere.
  static uint64_t hierarchyRevision() { return hierarchyRevision_; }

 private:
  friend class World;
  void changeParent(Transform* parent, bool keepWorld);

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable Mat4 world_{1};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable bool dirty_ = true;
  mutable uint64_t worldVersion_ = 0;
  static inline uint64_t hierarchyRevision_ = 0;

  void refresh() const;
  void detachFromParent();
};

}  // namespace engine
