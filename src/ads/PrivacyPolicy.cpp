/*
 * Applies the privacy choice: start completes the link and accepts, and accepting hands consent to
 * QorvAdHandler, hides the panel and stores the choice.
 */
#include "ads/PrivacyPolicy.h"

#include "ads/QorvAdHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "state/GameConstants.h"

void PrivacyPolicy::start() {
  if (privacyLink.empty()) privacyLink = engine().config().get("privacyLink");
  acceptPolicy();
}

void PrivacyPolicy::acceptPolicy() {
  QorvAdHandler::initializeSDK(true);
  togglePrivacyPanel(false);
  // Saved at once, so the stored choice does not depend on a later save.
  engine().settings().setInt(GameConstants::privacy, 1);
  engine().settings().save();
}

void PrivacyPolicy::declinePolicy() {
  togglePrivacyPanel(false);
  QorvAdHandler::initializeSDK(false);
}

void PrivacyPolicy::togglePrivacyPanel(bool val) {
  // The panel is optional: with none set in the scene, accepting still does the rest of its work.
  if (privacyPanel) privacyPanel->setActive(val);
}

void PrivacyPolicy::visitWebsite() {
  engine().app().openURL(privacyLink);
}

void PrivacyPolicy::reflect(engine::TypeBuilder<PrivacyPolicy>& t) {
  t.field("privacyPanel", &PrivacyPolicy::privacyPanel)
      .field("privacyLink", &PrivacyPolicy::privacyLink)
      .op("acceptPolicy", &PrivacyPolicy::acceptPolicy)
      .op("declinePolicy", &PrivacyPolicy::declinePolicy)
      .op("togglePrivacyPanel", &PrivacyPolicy::togglePrivacyPanel)
      .op("visitWebsite", &PrivacyPolicy::visitWebsite);
}

SKY_COMPONENT(PrivacyPolicy)
