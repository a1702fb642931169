/*
 * Drives a pole's animator flags. goBack() and goBackAgain() schedule each other by name without
 * end: with `time` at 4, GoBack is set at 4 s, cleared at 8 s and set again at 12 s.
 */
#include "hero/AnimationSet.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "state/Tags.h"

void AnimationSet::start() {
  invoke("goBack", time);
}

void AnimationSet::goBack() {
  // A missing animator skips only the flag; the next switch is still scheduled.
  if (animator) animator->setBool(AnimatorParams::GoBack, true);
  invoke("goBackAgain", time);
}

void AnimationSet::goBackAgain() {
  if (animator) animator->setBool(AnimatorParams::GoBack, false);
  invoke("goBack", time);
}

void AnimationSet::onTriggerEnter(engine::SceneObject& other) {
  engine::log().write(other.name());
  if (object().compareTag(Tags::Pole) && other.compareTag(Tags::Player) && animator)
    animator->setBool(AnimatorParams::GoUp, true);
}

void AnimationSet::reflect(engine::TypeBuilder<AnimationSet>& t) {
  t.field("animator", &AnimationSet::animator)
      .field("time", &AnimationSet::time)
      .op("goBack", &AnimationSet::goBack)
      .op("goBackAgain", &AnimationSet::goBackAgain);
}

SKY_COMPONENT(AnimationSet)
