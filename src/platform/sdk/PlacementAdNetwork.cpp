/*
 * Simulates an ad network in which each placement moves through text states: load sets "loading",
 * the end of the configured latency makes it "ready" or "failed", show makes it "showing" and
 * closing makes it "shown". The order of calls matters: load is refused until initialize has
 * succeeded, and show is refused unless the placement is "ready". Delayed steps go through the
 * service's timer, and no listener is called from inside a request: each answer is posted through
 * deliver.
 */
#include "platform/sdk/PlacementAdNetwork.h"

#include "platform/sdk/AdService.h"

namespace engine::sdk {

// The enum value is the index, so Skipped (1) gives "skipped". The index is unchecked: a new
// enumerator needs its name here at the same position.
const char* completionName(ShowCompletion c) {
  constexpr const char* names[] = {"completed", "skipped", "unknown"};
  return names[static_cast<int>(c)];
}

// Holds the listener weakly until the posted call runs; the lock then keeps it alive for that
// call. A null or expired listener simply drops the call.
void PlacementAdNetwork::deliver(Listener listener, std::function<void(PlacementListener&)> call) {
  std::weak_ptr<PlacementListener> weak = listener;
  service_.post([weak, call] {
    if (auto l = weak.lock()) call(*l);
  });
}

// A call made while one is pending, or after success, returns at once and its listener gets no
// answer. A failure leaves both flags false, so the game may try again.
void PlacementAdNetwork::initialize(const std::string& gameId, bool testMode, Listener listener) {
  if (initialized_ || initializing_) return;
  initializing_ = true;
  gameId_ = gameId;
  testMode_ = testMode;
  std::weak_ptr<PlacementListener> weak = listener;
  // The delayed closure holds a plain `this`, so the network has to outlive the wait.
  service_.after(service_.config().initLatency, [this, weak] {
    initializing_ = false;
    std::string error, message;
    // Reachability is tested first, so an empty game id on an unreachable network reports
    // "internal", not "invalidArgument".
    if (!service_.reachable()) {
      error = "internal";
      message = "The network is unreachable.";
    } else if (gameId_.empty()) {
      error = "invalidArgument";
      message = "The game id is empty.";
    } else {
      initialized_ = true;
    }
    if (auto l = weak.lock())
      deliver(l, [error, message](PlacementListener& x) {
        if (error.empty())
          x.onInitializationComplete();
        else
          x.onInitializationFailed(error, message);
      });
  });
}

void PlacementAdNetwork::load(const std::string& placementId, Listener listener) {
  // The posted closure copies only the two pointers, which is enough because the callers below
  // pass string literals.
  auto failNow = [&](const char* error, const char* message) {
    deliver(listener, [placementId, error, message](PlacementListener& x) {
      x.onAdFailedToLoad(placementId, error, message);
    });
  };
  if (!initialized_) return failNow("initializeFailed", "The network is not initialised.");
  if (!service_.config().placements.count(placementId))
    return failNow("invalidArgument", "No such placement.");
  // A first request creates the entry with an empty state. A "ready" placement loaded again goes
  // back to "loading" and can't be shown until that load ends.
  auto& state = placements_[placementId];
  if (state == "loading" || state == "showing") return;  // answered by the load under way
  state = "loading";
  // Consent is read when the load starts, so later metadata affects only later loads. Only the
  // JSON value true counts: "true" or 1 gives a non-personalised ad.
  const auto gdpr = metaData_.find("gdpr");
  personalized_[placementId] = gdpr != metaData_.end() && gdpr->is_object() &&
                               gdpr->contains("consent") && (*gdpr)["consent"] == true;
  const std::string key = "second." + service_.config().placements.at(placementId);
  // Raises the count of loads under way for this key; the delayed closure lowers it again whatever
  // the outcome.
  service_.loadStarted(key, 1);
  std::weak_ptr<PlacementListener> weak = listener;
  service_.after(service_.config().format(key).latency, [this, placementId, key, weak] {
    service_.loadStarted(key, -1);
    // The outcome is decided when the latency ends, so a configuration changed during the wait
    // still applies. The state is stored even if the listener has gone.
    auto error = service_.decideLoad(key);
    placements_[placementId] = error ? "failed" : "ready";
    if (auto l = weak.lock())
      deliver(l, [placementId, error](PlacementListener& x) {
        if (error)
          x.onAdFailedToLoad(placementId, failureName(error->kind), error->message);
        else
          x.onAdLoaded(placementId);
      });
  });
}

void PlacementAdNetwork::show(const std::string& placementId, Listener listener) {
  // The message is copied into the closure as a string, since one caller passes the message of a
  // temporary error.
  auto fail = [&](const char* error, const std::string& message) {
    deliver(listener, [placementId, error, message](PlacementListener& x) {
      x.onShowFailure(placementId, error, message);
    });
  };
  if (!initialized_) return fail("notInitialized", "The network is not initialised.");
  auto it = placements_.find(placementId);
  if (it == placements_.end() || it->second != "ready")
    return fail("notReady", "The placement has no ad loaded.");
  const std::string kind = service_.config().placements.at(placementId);
  // A configured show failure leaves the placement "ready", so it can be shown later without
  // another load.
  if (service_.config().format("second." + kind).failure == AdFailure::ShowFailure)
    return fail("internalError", makeError(AdFailure::ShowFailure).message);
  OnScreenAd screen;
  screen.network = "second";
  screen.format = kind == "rewarded" ? AdFormat::Rewarded : AdFormat::Interstitial;
  screen.id = placementId;
  screen.personalized = personalized_[placementId];
  if (kind == "rewarded") screen.videoSeconds = service_.config().videoSeconds;
  std::weak_ptr<PlacementListener> weak = listener;
  // "shown" is not "ready", so the placement needs a new load before its next show.
  screen.onClosed = [this, placementId, weak](bool skipped) {
    placements_[placementId] = "shown";
    if (auto l = weak.lock())
      deliver(l, [placementId, skipped](PlacementListener& x) {
        x.onShowComplete(placementId,
                         skipped ? ShowCompletion::Skipped : ShowCompletion::Completed);
      });
  };
  screen.onClick = [this, placementId, weak] {
    if (auto l = weak.lock())
      deliver(l, [placementId](PlacementListener& x) { x.onShowClick(placementId); });
  };
  // The state changes only once the screen is taken: when another ad holds it, this placement
  // stays "ready".
  if (!service_.open(std::move(screen))) return fail("alreadyShowing", "Another ad is showing.");
  it->second = "showing";
  deliver(listener, [placementId](PlacementListener& x) { x.onShowStart(placementId); });
}

// Merges by key: entries set earlier in the same category stay unless this call names them again.
void PlacementAdNetwork::setMetaData(const MetaData& m) {
  auto& category = metaData_[m.category];
  if (!category.is_object()) category = nlohmann::json::object();
  for (auto& [k, v] : m.entries.items()) category[k] = v;
}

}  // namespace engine::sdk
