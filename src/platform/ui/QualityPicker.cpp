/*
 * Passes a choice to the Renderer subsystem and then fills the label from what the renderer
 * reports, not from the value asked for. Without a renderer, neither step does anything.
 */
#include "platform/ui/QualityPicker.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace engine {

void QualityPicker::onEnable() {
  showChoice();
}

void QualityPicker::choose(RenderQuality quality) {
  if (Renderer* r = engine().subsystem<Renderer>()) r->setQuality(quality);
  showChoice();
}

void QualityPicker::chooseAutomatic() {
  if (Renderer* r = engine().subsystem<Renderer>()) r->setAutomaticQuality();
  showChoice();
}

void QualityPicker::showChoice() {
  const Renderer* r = engine().subsystem<Renderer>();
  if (!label || !r) return;
  std::string name(r->automaticQuality() ? kAutomaticQualityName : qualityName(r->quality()));
  // Shifts the first letter to upper case by its ASCII distance: 'l' is 108, and 108 - 97 + 65 =
  // 76 is 'L'. The name must not be empty and must start with a lower-case letter.
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  label->setText(name);
}

void QualityPicker::reflect(TypeBuilder<QualityPicker>& t) {
  t.field("label", &QualityPicker::label)
      .op("chooseLow", &QualityPicker::chooseLow)
      .op("chooseMedium", &QualityPicker::chooseMedium)
      .op("chooseHigh", &QualityPicker::chooseHigh)
      .op("chooseAutomatic", &QualityPicker::chooseAutomatic);
}

}  // namespace engine

SKY_COMPONENT(engine::QualityPicker)
