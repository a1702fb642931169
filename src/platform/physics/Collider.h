#pragma once
// Base of the collision shapes. A collider is part of the nearest rigid body on
// its object or an ancestor; without one it is static geometry. A trigger
// reports what enters, stays in and leaves it instead of blocking it. Colliders
// take part while active and enabled, and follow their object's transform.

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Physics;
class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  // What a trigger riding on a body notices besides dynamic bodies. Leaving out
  // what it has no use for (the ground under a car's sensor, the animated limbs
  // of a crowd round a character's senses) saves the pairs being made at all.
  bool noticesStatic = true;
  bool noticesKinematic = true;
  Vec3 center{0};  // offset of the shape in the object's own axes

  static void reflect(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger)
        .field("noticesStatic", &Collider::noticesStatic)
        .field("noticesKinematic", &Collider::noticesKinematic)
        .field("center", &Collider::center);
  }

  // The rigid body this collider moves with; nullptr for static geometry.
  Rigidbody* attachedRigidbody() const { return attached_; }
  // World placement of the shape (object pose plus `center`, without scale).
  Vec3 worldCenter() const;

  // Appends this collider's world-space triangles (boxes and meshes exactly,
  // spheres and capsules as their bounding boxes).
  virtual void appendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const = 0;

  void onEnable() override;
  void onDisable() override;

  // --- used by Physics -------------------------------------------------------
  // Values that define the shape; a change rebuilds it.
  using ShapeParams = std::array<float, 6>;
  virtual ShapeParams shapeParams() const = 0;
  // The shape at `scale` (the object's world scale), centred on the origin.
  // `forDynamicBody` asks for a convex shape. nullptr when the collider has no
  // usable shape (already reported).
  virtual std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, bool forDynamicBody) = 0;

  btCollisionShape* shape() const { return shape_.get(); }
  uint64_t serial() const { return serial_; }

 private:
  friend class Physics;
  Physics* physics_ = nullptr;
  uint64_t serial_ = 0;  // order of registration: fixes the order of notifications
  Rigidbody* attached_ = nullptr;
  bool part_ = false;  // in the attached body's compound shape (not a trigger)
  bool shapeTried_ = false;
  std::unique_ptr<btCollisionShape> shape_;
  // Built from: shape parameters, trigger flag, centre, scale and body kind.
  ShapeParams builtParams_{};
  Vec3 builtScale_{0};
  bool builtTrigger_ = false;
  int builtMask_ = 0;
  bool builtForDynamic_ = false;
  Vec3 builtCenter_{0};
  // Standalone collision object (static geometry, or any trigger).
  std::unique_ptr<btCollisionObject> standalone_;
  Vec3 placedPosition_{0};
  Quat placedRotation_{1, 0, 0, 0};
  // The transform's world version and the centre at the last sync: a collider
  // that kept both is not looked at again (static geometry, mostly).
  uint64_t syncedVersion_ = 0;
  Vec3 syncedCenter_{0};
  bool moved_ = true;
};

// Corners of the box `halfExtents` around `localCenter`, as 12 world triangles.
void appendBoxTriangles(const Mat4& toWorld, const Vec3& localCenter, const Vec3& halfExtents,
                        std::vector<float>& vertices, std::vector<int>& triangles);

}  // namespace engine
