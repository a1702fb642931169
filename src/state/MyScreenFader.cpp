/*
 * Covers the screen by driving two opposite Animator flags: startFade() sets one and clears the
 * other, and the delayed endFade() swaps them.
 */
#include "state/MyScreenFader.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "state/Tags.h"

void MyScreenFader::start() {
  // Replaces any Animator assigned through the reflected field.
  anim = getComponent<engine::Animator>();
}

void MyScreenFader::startFade() {
  if (engine::Transform* overlay = transform().child(0))
    overlay->object().setActive(true);
  else
    engine::log().contentError(describe(), "the fader has no overlay child");
  if (anim) {
    anim->setBool(AnimatorParams::Start, true);
    anim->setBool(AnimatorParams::Resume, false);
  } else {
    engine::log().contentError(describe(), "the fader's object has no Animator");
  }
  // Scheduled even without an Animator, when endFade() does nothing. The method is named by
  // string, so a rename must reach here too.
  invoke("endFade", transitionTime);
}

void MyScreenFader::endFade() {
  if (!anim) return;
  anim->setBool(AnimatorParams::Resume, true);
  anim->setBool(AnimatorParams::Start, false);
}

void MyScreenFader::reflect(engine::TypeBuilder<MyScreenFader>& t) {
  t.field("anim", &MyScreenFader::anim)
      .field("transitionTime", &MyScreenFader::transitionTime)
      .op("startFade", &MyScreenFader::startFade)
      .op("endFade", &MyScreenFader::endFade);
}

SKY_COMPONENT(MyScreenFader)
