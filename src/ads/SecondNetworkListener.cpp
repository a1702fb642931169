/*
 * Receives the second network's callbacks and keeps its two placements stocked: initialisation
 * loads both, and the end of a show loads the same placement again. Load and show failures are
 * just logged, with no retry from here. The loading itself is done by AdCalls, reached through
 * owner_, which is tested before use because it can be empty.
 */
#include "ads/SecondNetworkListener.h"

#include "ads/AdCalls.h"
#include "platform/core/Log.h"

using engine::log;
namespace sdk = engine::sdk;

SecondNetworkListener::SecondNetworkListener(AdCalls* owner) : owner_(owner) {}

void SecondNetworkListener::onInitializationComplete() {
  if (!owner_) return;
  owner_->loadSecondInterstitial();
  owner_->loadSecondRewarded();
  log().info("Second ad network initialization complete.");
}

void SecondNetworkListener::onInitializationFailed(const std::string& error,
                                                   const std::string& message) {
  log().info("Second ad network initialization failed: {} - {}", error, message);
}

void SecondNetworkListener::onAdLoaded(const std::string& placementId) {
  log().info("Second ad network ad loaded: {}", placementId);
}

void SecondNetworkListener::onAdFailedToLoad(const std::string& placementId,
                                             const std::string& error, const std::string& message) {
  log().info("Second ad network failed to load {}: {} - {}", placementId, error, message);
}

void SecondNetworkListener::onShowFailure(const std::string& placementId, const std::string& error,
                                          const std::string& message) {
  log().info("Second ad network show failed for {}: {} - {}", placementId, error, message);
}

void SecondNetworkListener::onShowStart(const std::string& placementId) {
  log().info("Second ad network show started: {}", placementId);
}

void SecondNetworkListener::onShowClick(const std::string& placementId) {
  log().info("Second ad network show clicked: {}", placementId);
}

void SecondNetworkListener::onShowComplete(const std::string& placementId,
                                           sdk::ShowCompletion state) {
  AdCalls* m = owner_.get();
  // Without a manager there are no placement ids to compare with, so even the closing log line is
  // skipped.
  if (!m) return;
  // The completion state is not examined: a closed rewarded placement counts as earned.
  if (placementId == m->myIntPlacementId) {
    // The interstitial id is tested first: if both placements were set to the same id, this branch
    // would win and no reward would run.
    m->loadSecondInterstitial();
    log().info("Second ad network interstitial closed; loading the next one.");
  } else if (placementId == m->myRewPlacementId) {
    // successAction may be empty. It runs before the reload, so the reward does not wait on the
    // next load.
    if (m->successAction) m->successAction();
    m->loadSecondRewarded();
    log().info("Second ad network rewarded video closed; reward given.");
  }
  log().info("Second ad network show complete: {} ({})", placementId, sdk::completionName(state));
}
