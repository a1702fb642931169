/*
 * Ends the loading screen through delayed calls made by name; the ad request goes through
 * QorvAdHandler and the menu through the engine's scene loader.
 */
#include "ads/Loading.h"

#include "ads/QorvAdHandler.h"
#include "platform/core/Engine.h"
#include "state/GameConstants.h"

void Loading::StartOpenAd() {
  invoke("ShowOpenAd", openAdAfter);
  // Both delays run from this call: by default the menu follows the ad request by 10 - 8 = 2
  // seconds.
  invoke("ChangeScene", menuAfter);
}

void Loading::StartWithoutOpenAd() {
  invoke("ChangeScene", menuAfter);
}

void Loading::ShowOpenAd() {
  QorvAdHandler::ShowOpenAd();
}

void Loading::ChangeScene() {
  engine().scenes().requestLoad(SceneNames::MainMenu);
}

void Loading::reflect(engine::TypeBuilder<Loading>& t) {
  t.field("openAdAfter", &Loading::openAdAfter)
      .field("menuAfter", &Loading::menuAfter)
      .op("StartOpenAd", &Loading::StartOpenAd)
      .op("StartWithoutOpenAd", &Loading::StartWithoutOpenAd)
      .op("ShowOpenAd", &Loading::ShowOpenAd)
      .op("ChangeScene", &Loading::ChangeScene);
}

SKY_COMPONENT(Loading)
