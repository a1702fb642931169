#pragma once
// Makes its character's right hand reach for a target in every IK pass of the
// character's animator: the hand goes `IKWeight` of the way to `IKTarget`.
// Rotation and gaze stay with the animation.

#include "platform/anim/Animator.h"
#include "platform/core/TypeInfo.h"

class IKHandling : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;  // taken from this object when the scene starts
  float IKWeight = 1;
  engine::Ref<engine::SceneObject> IKTarget;

  void start() override;
  void onAnimatorIK(int layer) override;

  static void reflect(engine::TypeBuilder<IKHandling>& t);
};
