/*
 * Shows and hides a text box by switching its own object on and off; without objText the box still
 * appears, but its text is not set.
 */
#include "gameplay/ObjectiveBox.h"

#include "platform/core/SceneObject.h"

void ObjectiveBox::showObjBox(std::string textToShow) {
  object().setActive(true);
  if (objText) objText->setText(std::move(textToShow));
}

void ObjectiveBox::hideObjBox() {
  object().setActive(false);
}

void ObjectiveBox::reflect(engine::TypeBuilder<ObjectiveBox>& t) {
  t.field("objText", &ObjectiveBox::objText)
      .op("showObjBox", &ObjectiveBox::showObjBox)
      .op("hideObjBox", &ObjectiveBox::hideObjBox);
}

SKY_COMPONENT(ObjectiveBox)
