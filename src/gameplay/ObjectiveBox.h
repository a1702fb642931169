#pragma once
// A text box for one objective line, for the level content to show and hide.

#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/ui/Text.h"

class ObjectiveBox : public engine::Component {
 public:
  engine::Ref<engine::Text> objText;

  void showObjBox(std::string textToShow);
  void hideObjBox();

  static void reflect(engine::TypeBuilder<ObjectiveBox>& t);
};
