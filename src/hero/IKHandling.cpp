/*
 * Feeds the target's present position and the weight to the animator found at start, anew in each
 * IK pass, so a moving target is followed without an update of its own.
 */
#include "hero/IKHandling.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void IKHandling::start() {
  anim = getComponent<engine::Animator>();
  if (!anim) engine::log().contentError(describe(), "needs an Animator on the same object");
}

void IKHandling::onAnimatorIK(int) {
  if (!anim || !IKTarget) return;
  anim->setIKPositionWeight(engine::IKGoal::RightHand, IKWeight);
  anim->setIKPosition(engine::IKGoal::RightHand, IKTarget->transform().position());
}

void IKHandling::reflect(engine::TypeBuilder<IKHandling>& t) {
  t.field("anim", &IKHandling::anim)
      .field("IKWeight", &IKHandling::IKWeight)
      .field("IKTarget", &IKHandling::IKTarget);
}

SKY_COMPONENT(IKHandling)
