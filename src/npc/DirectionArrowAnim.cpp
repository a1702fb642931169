/*
 * Cycles the arrows by having each step light one index and schedule the next step by name.
 */
#include "npc/DirectionArrowAnim.h"

#include "npc/ShowOnly.h"

void DirectionArrowAnim::start() {
  one();
}

// The name in next must be an op registered in reflect, or the ring stops. At 0.7 seconds a step,
// a full round takes 2.1 seconds.
void DirectionArrowAnim::light(int lit, const char* next) {
  showOnly(Arrows, lit, 3);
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
