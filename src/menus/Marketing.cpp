/*
 * Pairs icons with buttons by position at start, then turns a 1-based button number into a store
 * address when pressed.
 */
#include "menus/Marketing.h"

#include "platform/core/AppConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/GameConstants.h"

void Marketing::start() {
  for (size_t i = 0; i < icons.size(); ++i) {
    engine::log().info("{}", i);
    if (i >= buttons.size() || !buttons[i]) continue;
    engine::Button& b = *buttons[i];
    // The button's own target graphic is preferred; without one, the Image on the button's object
    // takes the icon.
    engine::Image* image =
        b.targetGraphic ? b.targetGraphic.get() : b.getComponent<engine::Image>();
    if (image) image->setIcon(icons[i]);
  }
}

void Marketing::marketingLink(int val) {
  // Testing val < 1 first keeps a negative number out of the unsigned cast. With two links, 3 is
  // refused and 2 opens links[1].
  if (val < 1 || val > 3 || static_cast<size_t>(val) > links.size()) {
    engine::log().info("MarketingLink Default");
    return;
  }
  const std::string prefix =
      engine().config().get("storeDetailsPrefix", GameConstants::kDefaultStoreDetailsPrefix);
  engine().app().openURL(prefix + "?id=" + links[val - 1]);
}

void Marketing::reflect(engine::TypeBuilder<Marketing>& t) {
  t.field("buttons", &Marketing::buttons)
      .field("icons", &Marketing::icons)
      .field("links", &Marketing::links)
      .op("marketingLink", &Marketing::marketingLink);
}

SKY_COMPONENT(Marketing)
