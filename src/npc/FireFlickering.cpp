/*
 * Samples smooth noise at the current time each frame and scales the result into the light's
 * intensity range.
 */
#include "npc/FireFlickering.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Noise.h"

void FireFlickering::start() {
  // Serves as the fixed first noise coordinate while time is the second, so two fires differ at
  // the same moment.
  random = engine().random().range(0.2f, 1.35f);
  light = object().getComponentInChildren<engine::Light>();
}

void FireFlickering::update() {
  FireLightFlickering();
}

void FireFlickering::FireLightFlickering() {
  if (!light) return;
  const float t = static_cast<float>(engine().clock().time());
  // Perlin noise can stray slightly outside 0 to 1, and the clamp keeps the intensity within its
  // limits. With the defaults, n = 0.5 gives 0.9 + 0.5 * 0.45 = 1.125.
  const float n = std::clamp(engine::perlinNoise(random, t), 0.0f, 1.0f);
  light->intensity = minIntensity + n * (maxIntensity - minIntensity);
}

void FireFlickering::reflect(engine::TypeBuilder<FireFlickering>& t) {
  t.field("random", &FireFlickering::random)
      .field("light", &FireFlickering::light)
      .field("maxIntensity", &FireFlickering::maxIntensity)
      .field("minIntensity", &FireFlickering::minIntensity)
      .op("FireLightFlickering", &FireFlickering::FireLightFlickering);
}

SKY_COMPONENT(FireFlickering)
