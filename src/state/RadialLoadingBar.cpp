/*
 * Registers the component and exposes its fields by name; nothing here changes their values.
 */
#include "state/RadialLoadingBar.h"

void RadialLoadingBar::reflect(engine::TypeBuilder<RadialLoadingBar>& t) {
  t.field("loadingBar", &RadialLoadingBar::loadingBar)
      .field("currentAmount", &RadialLoadingBar::currentAmount)
      .field("speed", &RadialLoadingBar::speed);
}

SKY_COMPONENT(RadialLoadingBar)
