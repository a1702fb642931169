/*
 * Turns static calls from the game into calls on the one AdCalls instance, noting the request
 * before looking for the manager, so it is kept even when no manager exists. Consent takes a
 * separate path: initializeSDK stores the panel's choice once, and passConsentOn weighs it against
 * the consent form's stored answer and hands the result to the second network. Closing an ad goes
 * straight to the ad service, and a quit listener registered at application start reports the
 * exit.
 */
#include "ads/QorvAdHandler.h"

#include <optional>

#include "ads/AdCalls.h"
#include "ads/Analytics.h"
#include "platform/core/AppServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdService.h"
#include "state/GameConstants.h"

namespace {
// The manager, or nullptr (logged) in a process whose start scene did not create one.
AdCalls* manager(const std::string& request) {
  AdCalls* ads = AdCalls::instance.get();
  if (!ads) engine::log().info("Ad request {}: no ad manager in this process", request);
  return ads;
}
}  // namespace

void QorvAdHandler::record(std::string request) {
  engine::log().info("Ad request: {}", request);
  // Drops the oldest entry first, so the 257th request pushes out the 1st and the list stays at
  // 256.
  if (requests_.size() >= kKeptRequests) requests_.erase(requests_.begin());
  requests_.push_back(std::move(request));
}

#define SKY_INTERSTITIAL_REQUEST(name)                          \
  void QorvAdHandler::name() {                                  \
    record(#name);                                              \
    if (AdCalls* ads = manager(#name)) ads->showInterstitial(); \
  }
SKY_INTERSTITIAL_REQUEST(showPlayButtonInterstitial)
SKY_INTERSTITIAL_REQUEST(showSuccessInterstitial)
SKY_INTERSTITIAL_REQUEST(showFailureInterstitial)
SKY_INTERSTITIAL_REQUEST(showPauseInterstitial)
SKY_INTERSTITIAL_REQUEST(showExitInterstitial)
#undef SKY_INTERSTITIAL_REQUEST

void QorvAdHandler::showMREC() {
  record("showMREC");
  if (AdCalls* ads = manager("showMREC")) ads->showBigBanner();
}

void QorvAdHandler::hideMREC() {
  record("hideMREC");
  if (AdCalls* ads = manager("hideMREC")) ads->hideBigBanner();
}

void QorvAdHandler::hideBanner() {
  record("hideBanner");
  if (AdCalls* ads = manager("hideBanner")) ads->RemoveBanner();
}

void QorvAdHandler::showBanner() {
  record("showBanner");
}

void QorvAdHandler::ShowOpenAd() {
  record("ShowOpenAd");
  if (AdCalls* ads = manager("ShowOpenAd")) ads->ShowAppOpenAd();
}

void QorvAdHandler::loadRewaredVideo() {
  record("loadRewaredVideo");
}

void QorvAdHandler::showRewardedVideo() {
  record("showRewardedVideo");
}

void QorvAdHandler::initializeSDK(bool consent) {
  if (GameConstants::firstTimeCheck) return;
  // Set before passConsentOn, which reads this flag and would otherwise ignore the panel's choice.
  GameConstants::firstTimeCheck = true;
  panelConsent_ = consent;
  passConsentOn();
  Analytics::initialize(true);
}

void QorvAdHandler::passConsentOn() {
  auto* ads = engine::sdk::adService();
  if (!ads) return;
  const engine::sdk::ConsentManager& form = ads->consent();
  std::optional<bool> given = form.storedChoice();
  // The panel accepts on its own; that stands only where no answer is asked for.
  if (!given && form.status() == engine::sdk::ConsentStatus::NotRequired &&
      GameConstants::firstTimeCheck)
    given = panelConsent_;
  // No answer is not a refusal: while the form still awaits one nothing is sent, whereas a stored
  // false is sent as false.
  if (!given) return;
  engine::sdk::MetaData gdpr;
  gdpr.category = "gdpr";
  gdpr.set("consent", *given);
  ads->second().setMetaData(gdpr);
}

bool QorvAdHandler::isClosableAdShowing() {
  const auto* ads = engine::sdk::adService();
  return ads && ads->closable();
}

bool QorvAdHandler::closeAd() {
  auto* ads = engine::sdk::adService();
  // An empty result from press counts as closed; testing closable first leaves an ad that cannot
  // be closed yet untouched.
  return ads && ads->closable() && ads->press("close").empty();
}

void QorvAdHandler::RunOnStart() {
  engine::Engine::current().app().addQuitListener(&QorvAdHandler::Quit);
}

void QorvAdHandler::Quit() {
  // Engine::current() below needs a live engine, so a quit without one reports nothing.
  if (!engine::Engine::exists()) return;
  Analytics::LogEvent("GameExitted", engine::Engine::current().scenes().activeScene(), 1);
}

SKY_ON_APP_START([](engine::Engine&) { QorvAdHandler::RunOnStart(); })
