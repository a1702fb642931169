#include "npc/SirenScript.h"

#include "platform/core/SceneObject.h"

void SirenScript::start() {
  first();
}

void SirenScript::light(int lit, const char* next) {
  if (siren.size() >= 4) {
    if (siren[lit]) siren[lit]->setActive(true);
    for (int i = 0; i < 4; ++i)
      if (i != lit && siren[i]) siren[i]->setActive(false);
  }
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
