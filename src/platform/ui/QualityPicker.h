#pragma once
// An interface control for the renderer's quality level: buttons call its
// chooseLow/chooseMedium/chooseHigh/chooseAutomatic, which switch the level now
// and store it as the player's choice (Renderer::setQuality). `label`, if set,
// shows the current choice ("Low", "Medium", "High", "Automatic") whenever the
// control shows and after each choice.
//   "onClick": [{"target": "Panels/Pause/Card/Graphics", "component": "QualityPicker",
//                "op": "chooseHigh"}]

#include "platform/core/TypeInfo.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/Text.h"

namespace engine {

class QualityPicker : public Component {
 public:
  Ref<Text> label;

  void onEnable() override;
  void chooseLow() { choose(RenderQuality::Low); }
  void chooseMedium() { choose(RenderQuality::Medium); }
  void chooseHigh() { choose(RenderQuality::High); }
  void chooseAutomatic();

  static void reflect(TypeBuilder<QualityPicker>& t);

 private:
  void choose(RenderQuality quality);
  void showChoice();
};

}  // namespace engine
