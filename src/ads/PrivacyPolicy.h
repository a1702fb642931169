#pragma once
// The privacy panel: the terms, accept, decline and a link to the policy's web
// page. It accepts on its own when its scene starts, which passes consent to
// the second ad network and starts analytics (once per process, through
// QorvAdHandler::initializeSDK); the panel can be opened again later.

#include <string>

#include "platform/core/TypeInfo.h"

class PrivacyPolicy : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> privacyPanel;
  // The policy page's address; empty in the scene: the "privacyLink" setting.
  std::string privacyLink;

  void start() override;
  void acceptPolicy();
  void declinePolicy();
  void togglePrivacyPanel(bool val);
  void visitWebsite();

  static void reflect(engine::TypeBuilder<PrivacyPolicy>& t);
};
