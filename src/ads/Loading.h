#pragma once
// The start scene's loading screen. The ad manager tells it how to end: with
// the app-open ad (StartOpenAd: the ad at +openAdAfter, "MainMenu" at
// +menuAfter) or without (StartWithoutOpenAd: "MainMenu" at +menuAfter). Until
// then it waits.

#include "platform/core/TypeInfo.h"

class Loading : public engine::Component {
 public:
  float openAdAfter = 8.0f;  // seconds of scaled time
  float menuAfter = 10.0f;

  void StartOpenAd();
  void StartWithoutOpenAd();
  void ShowOpenAd();
  void ChangeScene();

  static void reflect(engine::TypeBuilder<Loading>& t);
};
