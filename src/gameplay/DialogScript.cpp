/*
 * Shows the briefing or a timed line by switching the animator's Complete flag, and hides gpm's
 * main canvas while the text is up. A timed line is a chain of delayed calls, showObjBox,
 * scaleDown, hideDialog, showCanvas, each scheduling the next; with the defaults they fall at 0,
 * 3.0, 4.2 and 5.1 seconds.
 */
#include "gameplay/DialogScript.h"

#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelTable.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "state/GameConstants.h"
#include "state/Tags.h"

std::string DialogScript::briefingFor(int level) {
  const LevelInfo* info = LevelTable::current().find(level);
  return info ? info->briefing : std::string();
}

void DialogScript::showInterface(bool visible) {
  if (gpm && gpm->mainCanvas) gpm->mainCanvas->setActive(visible);
}

// A missing Animator is logged and nothing more, so the callers go on and the interface still
// comes back.
void DialogScript::setComplete(engine::Animator* animator, bool value) {
  if (animator)
    animator->setBool(AnimatorParams::Complete, value);
  else
    engine::log().contentError(describe(), "the dialog has no Animator");
}

void DialogScript::awake() {
  showInterface(false);
  // An empty briefing, as for a level the table lacks, leaves the text already in the dialog.
  if (std::string line = briefingFor(GameConstants::activeLevel); !line.empty() && dialogText)
    dialogText->setText(line);
}

void DialogScript::hideObjBox() {
  setComplete(getComponent<engine::Animator>(), true);
  showInterface(true);
}

void DialogScript::showObjBox(std::string textToShow) {
  showInterface(false);
  if (dialogText) dialogText->setText(std::move(textToShow));
  setComplete(getComponent<engine::Animator>(), true);
  invoke("scaleDown", lineSeconds);
}

void DialogScript::scaleDown() {
  setComplete(getComponent<engine::Animator>(), false);
  invoke("hideDialog", shrinkSeconds);
}

void DialogScript::hideDialog() {
  // This step searches through the children for the Animator, where the others ask this object
  // directly.
  setComplete(object().getComponentInChildren<engine::Animator>(true), true);
  invoke("showCanvas", interfaceAfter);
}

void DialogScript::showCanvas() {
  showInterface(true);
}

void DialogScript::reflect(engine::TypeBuilder<DialogScript>& t) {
  t.field("dialogText", &DialogScript::dialogText)
      .field("gpm", &DialogScript::gpm)
      .field("lineSeconds", &DialogScript::lineSeconds)
      .field("shrinkSeconds", &DialogScript::shrinkSeconds)
      .field("interfaceAfter", &DialogScript::interfaceAfter)
      .op("hideObjBox", &DialogScript::hideObjBox)
      .op("showObjBox", &DialogScript::showObjBox)
      .op("scaleDown", &DialogScript::scaleDown)
      .op("hideDialog", &DialogScript::hideDialog)
      .op("showCanvas", &DialogScript::showCanvas);
}

SKY_COMPONENT(DialogScript)
