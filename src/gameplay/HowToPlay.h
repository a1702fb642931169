#pragma once
// The controls tutorial card's text for the device the player uses now: touch,
// keyboard and mouse, or a game controller (Input::lastDevice). It follows a
// change of device while the card shows.

#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/ui/Text.h"

class HowToPlay : public engine::Component {
 public:
  engine::Ref<engine::Text> hints;
  std::string touchHints;
  std::string keyboardHints;
  std::string controllerHints;

  void onEnable() override;
  void update() override;

  static void reflect(engine::TypeBuilder<HowToPlay>& t);

 private:
  void showHints();
};
