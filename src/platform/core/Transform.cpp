/*
 * Stores position, rotation and scale relative to the parent and works out world values when they
 * are read. Setters mark the transform and its subtree dirty; refresh rebuilds the cached matrix
 * and rotation, pulling the parent up to date first. World-space setters convert into the parent's
 * space and end in the local setters. Parent changes go through changeParent, which keeps both
 * child lists right and then tells the owner.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace engine {

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  markWorldDirty();
}

void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  markWorldDirty();
}

void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  markWorldDirty();
}

void Transform::markWorldDirty() {
  // This holds because refreshing a child refreshes its parent too, so a clean transform has no
  // dirty ancestor.
  if (dirty_) return;  // children of a dirty transform are dirty already
  dirty_ = true;
  for (Transform* c : children_) c->markWorldDirty();
}

void Transform::refresh() const {
  if (!dirty_) return;
  // Counts rebuilds, not changes: three setter calls followed by one read add 1.
  ++worldVersion_;
  Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1), localScale_);
  if (parent_) {
    world_ = parent_->localToWorld() * local;
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

const Mat4& Transform::localToWorld() const {
  refresh();
  return world_;
}

Vec3 Transform::position() const {
  return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
  refresh();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  // Multiplies scales axis by axis and ignores rotation: a local scale of 2 under a parent of 3
  // gives 6.
  for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::setPosition(const Vec3& p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
  // Undoes the parent's rotation, so that parent rotation times the stored local rotation gives q
  // again.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::transformPoint(const Vec3& local) const {
  return Vec3(localToWorld() * Vec4(local, 1));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1));
}

void Transform::translate(const Vec3& delta, bool worldSpace) {
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(const Vec3& eulerDegrees, bool worldSpace) {
  const Quat q = eulerToQuat(eulerDegrees);
  // The side of the product picks the axes: q on the left turns about world axes, on the right
  // about the object's own.
  if (worldSpace)
    setRotation(q * rotation());
  else
    setLocalRotation(localRotation_ * q);
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  if (glm::length(axis) < 1e-6f) return;
  const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Turns the offset from the point, then adds the point back. About the origin, 90 degrees around
  // +Y takes (1, 0, 0) to (0, 0, -1).
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
  const Vec3 dir = target - position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (glm::length(dir) < 1e-6f) return;
  setRotation(lookRotation(dir, up));
}

void Transform::detachFromParent() {
  if (!parent_) return;
  ++hierarchyRevision_;
  // From the back: a tree is torn down last child first, so this stays O(1) there.
  auto& siblings = parent_->children_;
  // Steps the reverse iterator on by one because base() refers to the element after it; for the
  // last of three children this erases index 2.
  if (auto it = std::find(siblings.rbegin(), siblings.rend(), this); it != siblings.rend())
    siblings.erase(std::next(it).base());
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  // The check is here and not in changeParent, so a direct call to changeParent skips it.
  if (owner_.isDestroying() || owner_.world().runsHookOf(owner_)) {
    log().warning("{}: its parent cannot change from inside its own {}; left where it is",
                  owner_.path(), owner_.isDestroying() ? "destruction" : "hook pass");
    return;
  }
  changeParent(parent, keepWorld);
}

void Transform::changeParent(Transform* parent, bool keepWorld) {
  if (parent && (parent == this || parent->isChildOf(*this))) return;  // would make a cycle
  // World pose and active state are read before detaching, since afterwards they would be worked
  // out from the new parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  const bool wasActive = owner_.activeInHierarchy();
  detachFromParent();
  parent_ = parent;
  // A move from one parent to another raises the revision twice, once in detachFromParent, so
  // compare it for change and do not count moves with it.
  ++hierarchyRevision_;
  if (parent_) parent_->children_.push_back(this);
  dirty_ = false;  // force markWorldDirty to walk the subtree
  markWorldDirty();
  // Without keepWorld the local values stay as they are, and the object moves to wherever they put
  // it under the new parent.
  if (keepWorld) {
    if (parent_) {
      localPosition_ = parent_->inverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
      const Vec3 ps = parent_->lossyScale();
      // Divides out the new parent's scale: a world scale of 6 under a parent of 3 stores 2. An
      // axis where the parent's scale is 0 stores 0 instead of dividing by zero.
      localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                         ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
    markWorldDirty();
  }
  // Runs last, so the links and the pose are final before the world reacts.
  owner_.hierarchyChanged(wasActive);
}

Transform* Transform::find(std::string_view name) const {
  // Looks at direct children and returns the first match; deeper descendants are not searched.
  for (Transform* c : children_)
    if (c->owner_.name() == name) return c;
  return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (Transform* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

size_t Transform::siblingIndex() const {
  // A root returns 0, the same as a first child, so the index alone does not tell them apart.
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace engine
