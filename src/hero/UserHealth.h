#pragma once
// Five health icons of the ramming mission, hidden one by one as
// GameConstants::hitCount rises, whenever changeHealth is called.

#include "platform/core/TypeInfo.h"

class UserHealth : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> health1;
  engine::Ref<engine::SceneObject> health2;
  engine::Ref<engine::SceneObject> health3;
  engine::Ref<engine::SceneObject> health4;
  engine::Ref<engine::SceneObject> health5;

  void changeHealth();

  static void reflect(engine::TypeBuilder<UserHealth>& t);
};
