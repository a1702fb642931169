#pragma once
// Cross-promotion: up to three buttons, each showing a promoted app's icon and
// opening its store page. `icons` are icon names (docs/ui.md); `links` are the
// promoted apps' store package identifiers.

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/ui/Button.h"

class Marketing : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Button>> buttons;
  std::vector<std::string> icons;
  std::vector<std::string> links;

  void start() override;
  void marketingLink(int val);

  static void reflect(engine::TypeBuilder<Marketing>& t);
};
