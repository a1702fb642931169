/*
 * Runs a ring in which each step lights its lamp and schedules the next by registered name, so one
 * call to first keeps it going.
 */
#include "npc/SirenScript.h"

#include "npc/ShowOnly.h"

void SirenScript::start() {
  first();
}

void SirenScript::light(int lit, const char* next) {
  // With fewer than four entries no lamp changes, yet the ring goes on. A full round takes 0.4 s.
  showOnly(siren, lit, 4);
  invoke(next, 0.1f);
}

void SirenScript::first() {
  light(0, "second");
}
void SirenScript::second() {
  light(1, "third");
}
void SirenScript::third() {
  light(2, "fourth");
}
void SirenScript::fourth() {
  light(3, "first");
}

void SirenScript::reflect(engine::TypeBuilder<SirenScript>& t) {
  t.field("siren", &SirenScript::siren)
      .op("first", &SirenScript::first)
      .op("second", &SirenScript::second)
      .op("third", &SirenScript::third)
      .op("fourth", &SirenScript::fourth);
}

SKY_COMPONENT(SirenScript)
