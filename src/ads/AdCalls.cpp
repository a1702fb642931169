#include "ads/AdCalls.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

void AdCalls::awake() {
  // One manager per process: a second copy (the start scene loaded again) removes itself.
  if (instance && instance.get() != this) {
    object().world().destroy(object());
    return;
  }
  instance = this;
  object().keepAcrossLoads();
}

void AdCalls::onDestroy() {
  if (instance.get() == this) instance.reset();
}

void AdCalls::ShowRewardedAd(std::function<void()> success, std::function<void()> fail) {
  ++rewardedRequests_;
  engine::log().info("Rewarded video requested");
  if (rewardedOutcome == "earned") {
    if (success) success();
  } else if (fail) {
    fail();
  }
}

void AdCalls::reflect(engine::TypeBuilder<AdCalls>& t) {
  t.field("rewardedOutcome", &AdCalls::rewardedOutcome);
}

SKY_COMPONENT(AdCalls)
