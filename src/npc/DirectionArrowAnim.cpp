#include "npc/DirectionArrowAnim.h"

#include "platform/core/SceneObject.h"

void DirectionArrowAnim::start() {
  one();
}

void DirectionArrowAnim::light(int lit, const char* next) {
  if (Arrows.size() >= 3) {
    if (Arrows[lit]) Arrows[lit]->setActive(true);
    for (int i = 0; i < 3; ++i)
      if (i != lit && Arrows[i]) Arrows[i]->setActive(false);
  }
  invoke(next, interval);
}

void DirectionArrowAnim::one() {
  light(0, "two");
}
void DirectionArrowAnim::two() {
  light(1, "three");
}
void DirectionArrowAnim::three() {
  light(2, "one");
}

void DirectionArrowAnim::reflect(engine::TypeBuilder<DirectionArrowAnim>& t) {
  t.field("Arrows", &DirectionArrowAnim::Arrows)
      .field("interval", &DirectionArrowAnim::interval)
      .op("one", &DirectionArrowAnim::one)
      .op("two", &DirectionArrowAnim::two)
      .op("three", &DirectionArrowAnim::three);
}

SKY_COMPONENT(DirectionArrowAnim)
