#pragma once
// The process's one ad manager, reached through AdCalls::instance. Until the
// advertising networks are connected, a rewarded video is answered by the
// `rewardedOutcome` setting: "earned" calls the success callback, anything else
// the failure callback ("no video"), as when no network has a video ready.

#include <functional>
#include <string>

#include "platform/core/TypeInfo.h"

class AdCalls : public engine::Component {
 public:
  std::string rewardedOutcome = "none";

  static inline engine::Ref<AdCalls> instance;

  void awake() override;
  void onDestroy() override;
  // Shows a rewarded video; exactly one of the callbacks runs.
  void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);
  int rewardedRequests() const { return rewardedRequests_; }

  static void reflect(engine::TypeBuilder<AdCalls>& t);

 private:
  int rewardedRequests_ = 0;
};
