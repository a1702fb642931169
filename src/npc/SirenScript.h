#pragma once
// A siren's four lamps lit one at a time, 0.1 s each, by a ring of delayed
// calls: "first" -> "second" -> "third" -> "fourth" -> "first".

#include <vector>

#include "platform/core/TypeInfo.h"

class SirenScript : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> siren;

  void start() override;
  void first();
  void second();
  void third();
  void fourth();

  static void reflect(engine::TypeBuilder<SirenScript>& t);

 private:
  // Shows lamp `lit`, hides the other three in ascending order, schedules `next`.
  void light(int lit, const char* next);
};
