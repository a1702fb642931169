/*
 * Keeps enabled lights in the shared instance list and describes their fields for reflection; no
 * lighting is worked out here.
 */
#include "platform/render/Light.h"

#include "platform/render/InstanceList.h"

namespace engine {

Light::~Light() {
  InstanceList<Light>::remove(this);
}

void Light::reflect(TypeBuilder<Light>& t) {
  // The names stand in the order of the values of `Type`; keep both in step.
  t.enumField("lightType", &Light::lightType, {"Directional", "Point"})
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .field("shadows", &Light::shadows);
}

void Light::onEnable() {
  InstanceList<Light>::add(this);
}
void Light::onDisable() {
  InstanceList<Light>::remove(this);
}

}  // namespace engine

SKY_COMPONENT(engine::Light)
