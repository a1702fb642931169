#pragma once
// The start scene's loading screen. The ad manager tells it how to end: with
// the app-open ad (StartOpenAd: the ad at +8 s, "MainMenu" at +10 s) or
// without (StartWithoutOpenAd: "MainMenu" at +10 s). Until then it waits.

#include "platform/core/TypeInfo.h"

class Loading : public engine::Component {
 public:
  void StartOpenAd();
  void StartWithoutOpenAd();
  void ShowOpenAd();
  void ChangeScene();

  static void reflect(engine::TypeBuilder<Loading>& t);
};
