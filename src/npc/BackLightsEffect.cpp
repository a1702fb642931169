/*
 * Alternates two light sets through delayed calls: each show method sets the lights and then
 * schedules the other. The names given to invoke must match the ops in reflect.
 */
#include "npc/BackLightsEffect.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Show.h"

using engine::show;

void BackLightsEffect::start() {
  showFirstLight();
}

void BackLightsEffect::showSet(bool first) {
  for (size_t i = 0; i < firstLights.size(); ++i) {
    show(firstLights[i], first);
    if (i < secondLights.size()) show(secondLights[i], !first);
  }
}

void BackLightsEffect::showFirstLight() {
  showSet(true);
  // The value is a delay in seconds, not a rate: 0.5 makes a full cycle last one second.
  invoke("showSecondLight", frequency);
}

void BackLightsEffect::showSecondLight() {
  showSet(false);
  invoke("showFirstLight", frequency);
}

void BackLightsEffect::reflect(engine::TypeBuilder<BackLightsEffect>& t) {
  t.field("firstLights", &BackLightsEffect::firstLights)
      .field("secondLights", &BackLightsEffect::secondLights)
      .field("frequency", &BackLightsEffect::frequency)
      .op("showFirstLight", &BackLightsEffect::showFirstLight)
      .op("showSecondLight", &BackLightsEffect::showSecondLight);
}

SKY_COMPONENT(BackLightsEffect)
