#pragma once
// A chain of three arrows lit one after another, `interval` seconds each, by a
// ring of delayed calls: "one" -> "two" -> "three" -> "one".

#include <vector>

#include "platform/core/TypeInfo.h"

class DirectionArrowAnim : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> Arrows;
  float interval = 0.7f;

  void start() override;
  void one();
  void two();
  void three();

  static void reflect(engine::TypeBuilder<DirectionArrowAnim>& t);

 private:
  void light(int lit, const char* next);
};
