/*
 * Runs the game's ads over two networks: it gathers consent, starts the networks, loads ads and
 * shows them on request. start() goes through InitializeAds to the consent step, which leads to
 * InitializeNetworks; its success callback loads the rewarded and app-open ads on the next frame
 * and the interstitial and banners after remainingAdsAfter. Interstitial, rewarded and app-open
 * ads share one load and event path, steered by a FullScreenKind table each, and the first two
 * fall back on the second network. instance and _isInitialized belong to the process, not to one
 * component. Callbacks that need the component hold a Ref and test it first, since an answer may
 * come after the component is gone.
 */
#include "ads/AdCalls.h"

#include <stdexcept>

#include "ads/Loading.h"
#include "ads/QorvAdHandler.h"
#include "ads/SecondNetworkListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/sdk/AdService.h"
#include "state/InputActions.h"

using engine::log;
namespace sdk = engine::sdk;

namespace {

// Turns a missing ad service into an exception, so callers use the reference without a check.
// showInterstitial, showSecondInterstitial and ShowRewardedAd catch and log it; from start() and
// the other callers it travels on.
sdk::AdService& service() {
  sdk::AdService* s = sdk::adService();
  if (!s) throw std::runtime_error("The ad networks are not available in this engine.");
  return *s;
}

// Gives an empty text for null, because fullScreenLoaded also logs a load that brought neither an
// ad nor an error.
std::string errorText(const sdk::AdError* e) {
  return e ? e->message : std::string();
}

}  // namespace

// --- creation and start-up -------------------------------------------------------

void AdCalls::awake() {
  object().keepAcrossLoads();
  // One manager per process: a second copy (the start scene loaded again) removes itself.
  if (instance && instance.get() != this) {
    object().world().destroy(object());
    return;
  }
  instance = this;
  listener_ = std::make_shared<SecondNetworkListener>(this);
  useSettingsForEmptyIds();
}

// The press is consumed only when a closable ad is showing; in the other cases update() returns
// early and leaves the key to the screen below.
void AdCalls::update() {
  // The back key closes a full-screen ad that can be closed, on whatever screen it covers, and
  // is used up by it, so neither the screen below nor the key's release acts on it too. Under
  // the ad the game's reads are neutral: this one is the ad's.
  auto* input = engine().subsystem<engine::Input>();
  if (!input) return;
  engine::Input::ModalPass pass(*input);
  if (!input->buttonDown(InputActions::Cancel) || !QorvAdHandler::isClosableAdShowing()) return;
  input->consumeButton(InputActions::Cancel);
  QorvAdHandler::closeAd();
}

void AdCalls::onDestroy() {
  // A duplicate removed by awake() also ends here, and it must not clear the pointer to the
  // manager that stays.
  if (instance.get() == this) instance.reset();
  listener_.reset();
}

// An id set on the component wins; only an empty field takes the engine's config value. It runs in
// awake(), so start() can still replace the first network's ids with test ids afterwards.
void AdCalls::useSettingsForEmptyIds() {
  const auto& config = engine().config();
  auto fill = [&](std::string& field, const char* key) {
    if (field.empty()) field = config.get(key);
  };
  fill(secondNetworkGameId, "secondNetworkGameId");
  fill(primaryBannerId1, "primaryBannerId1");
  fill(primaryBannerId2, "primaryBannerId2");
  fill(primaryInterstitialId, "primaryInterstitialId");
  fill(primaryBigBannerId, "primaryBigBannerId");
  fill(primaryRewardedId, "primaryRewardedId");
  fill(primaryAppOpenId, "primaryAppOpenId");
}

// Overwrites the first network's ids whatever they held. The second network's game id stays as it
// is: that network gets the TestAds flag itself when InitializeNetworks starts it.
void AdCalls::applyTestIds() {
  primaryInterstitialId = sdk::UnitAdNetwork::testUnitId(sdk::AdFormat::Interstitial);
  primaryBannerId1 = sdk::UnitAdNetwork::testUnitId(sdk::AdFormat::Banner);
  // Copies the field set one line up, so the order of these assignments matters.
  primaryBannerId2 = primaryBannerId1;
  primaryBigBannerId = primaryBannerId1;  // the medium rectangle uses the banner test id
  primaryRewardedId = sdk::UnitAdNetwork::testUnitId(sdk::AdFormat::Rewarded);
  primaryAppOpenId = sdk::UnitAdNetwork::testUnitId(sdk::AdFormat::AppOpen);
}

void AdCalls::start() {
  // awake() only asks the world to destroy a duplicate; this check keeps the duplicate from
  // starting the networks should start() still run on it.
  if (instance.get() != this) return;
  // Must come before anything that can lead to a load, because each load reads the unit id fields
  // at the moment it is asked for.
  if (TestAds) applyTestIds();
  // Events on the main thread on every path, the retry's too: the game's
  // callbacks touch the scene.
  setNetworkOptions();
  if (engine().app().internetReachable()) {
    InitializeAds();
  } else {
    log().info("Internet not reachable: ads start later.");
    // The routine tries again after five seconds, while the loading screen is told at once not to
    // wait for an ad.
    startRoutine(InitializeWithTimeDelay());
    tellLoadingToGoOnWithoutAds();
  }
}

Loading* AdCalls::loadingScreen() const {
  return engine().world().findObjectOfType<Loading>(true);
}

// Tells the loading screen at most once per component, however many attempts fail. The flag is set
// even if no Loading is found. A later successful start does not test it and still calls
// StartOpenAd().
void AdCalls::tellLoadingToGoOnWithoutAds() {
  if (loadingTold_) return;
  loadingTold_ = true;
  if (Loading* loading = loadingScreen()) loading->StartWithoutOpenAd();
}

// start() calls this before its online check because the delayed retry goes straight to
// InitializeConsent or InitializeNetworks and never passes InitializeAds.
void AdCalls::setNetworkOptions() {
  sdk::AdService& ads = service();
  ads.first().setPauseAppWhileFullScreen(true);
  ads.first().setRaiseAdEventsOnMainThread(true);
}

void AdCalls::InitializeAds() {
  sdk::AdService& ads = service();
  setNetworkOptions();
  ads.first().setRequestConfiguration({TestDeviceIds});
  // Starting here saves waiting for the consent answer. Consent is still gathered afterwards, and
  // the InitializeNetworks call in its callback returns at once if this start is under way or
  // done.
  if (ads.consent().canRequestAds()) InitializeNetworks();  // consent given in an earlier run
  InitializeConsent();
}

void AdCalls::InitializeConsent() {
  log().info("First ad network: gathering consent.");
  engine::Ref<AdCalls> self(this);
  sdk::ConsentRequest request;
  request.tagForUnderAgeOfConsent = false;
  request.debugGeography = false;
  request.testDeviceIds = TestDeviceIds;
  service().consent().gatherConsent(request, [self](const std::string* error) {
    AdCalls* m = self.get();
    if (!m) return;
    sdk::ConsentManager& consent = service().consent();
    if (error)
      log().info("Failed to gather consent with error: {}", *error);
    else
      log().info("First ad network consent updated: {}", sdk::consentStatusName(consent.status()));
    // Runs whether or not gathering failed, and before this callback can reach InitializeNetworks.
    QorvAdHandler::passConsentOn();
    // Asked even after an error: if ads are allowed all the same, the failure to gather consent
    // does not hold them back.
    if (consent.canRequestAds()) {
      m->InitializeNetworks();
      return;
    }
    m->tellLoadingToGoOnWithoutAds();  // no ads this time, but the game goes on
    // Only an error leads to a retry. A player whose answer rules out ads is not asked again every
    // few seconds.
    if (error) m->startRoutine(m->InitializeWithTimeDelay());  // the service is out of reach
  });
}

// _isInitialized has three states: empty means not started or failed, false means under way, true
// means done. Any value blocks a second start, so calls from the earlier consent, the consent
// callback and the retry do not overlap.
void AdCalls::InitializeNetworks() {
  if (_isInitialized.has_value()) return;
  _isInitialized = false;
  log().info("First ad network: initializing.");
  engine::Ref<AdCalls> self(this);
  sdk::AdService& ads = service();
  ads.first().initialize([self](const sdk::InitStatus* status) {
    AdCalls* m = self.get();
    if (!m) return;
    if (status) {
      log().info("First ad network initialization complete.");
      // Loading waits for the next frame instead of running inside the network's own callback. The
      // component is looked up again through the Ref, since it may go away in between.
      service().first().runOnNextFrame([self] {
        if (AdCalls* n = self.get()) {
          n->CreateAndLoadRewardedAd();
          n->LoadAppOpenAd();
          // The method is named by a string, so renaming it means changing this text and the op in
          // reflect() as well.
          n->invoke("InitializeRemainingAds", n->remainingAdsAfter);
        }
      });
      // Marks the loading screen as told, so a later failure cannot also send it
      // StartWithoutOpenAd().
      m->loadingTold_ = true;
      if (Loading* loading = m->loadingScreen()) loading->StartOpenAd();
      _isInitialized = true;
    } else {
      log().info("First ad network initialization failed.");
      // Back to empty, not false: otherwise the retry started below would return at the guard at
      // the top and the networks would never start.
      _isInitialized.reset();
      m->startRoutine(m->InitializeWithTimeDelay());
      m->tellLoadingToGoOnWithoutAds();
    }
  });
  // Does not wait for the first network's result, and runs again on each retry that passes the
  // guard.
  ads.second().initialize(secondNetworkGameId, TestAds, listener_);
}

// Waits five real seconds, then tries again, with initializedCalled allowing one wait at a time.
// If one failure starts the wait at second 0 and another comes at second 2, the second call ends
// without an attempt and the only retry runs at second 5.
engine::Routine AdCalls::InitializeWithTimeDelay() {
  if (initializedCalled) {
    co_await engine::waitRealSeconds(0);
    co_return;
  }
  initializedCalled = true;
  co_await engine::waitRealSeconds(5);
  // Cleared before the attempt, not after it, so that a failure of this very attempt can start the
  // next wait. While there is no connection this makes the retries go on.
  initializedCalled = false;
  // Never asked (a first run started offline): the player answers before any ad.
  if (!service().consent().canRequestAds())
    InitializeConsent();
  else
    InitializeNetworks();
}

void AdCalls::InitializeRemainingAds() {
  RequestInterstitial1();
  RequestBanner1();
  RequestBigBanner();
  if (TwoBanners) RequestBanner2();
}

// --- the first network's full-screen formats -----------------------------------------

// What tells the interstitial, the rewarded video and the app-open ad apart; the rest of their
// load, hold, close and failed show is one path.
struct AdCalls::FullScreenKind {
  sdk::AdFormat format;
  // Pointers to members let the shared path work on each format's own fields. The unit id is read
  // through one at load time, so ids changed by applyTestIds() count.
  std::shared_ptr<sdk::FullScreenAd> AdCalls::*held;
  std::string AdCalls::*unitId;
  bool AdCalls::*loaded;  // kept to the last load's result; none for the format
  const char* loadingLine;
  const char* name;            // starts the lines of a loaded ad and of its handlers
  const char* loadFailedName;  // starts the line of a failed load
  void (AdCalls::*reload)();   // after a close
  // Only sets whether the "closed" line is logged before or after the reload; the reload itself is
  // the same.
  bool closedLineAfterReload;
  // After a failed show; none: the failure is only logged. A failed show spends the ad:
  // without a follow-up it would sit "ready" and fail every later request in silence.
  void (AdCalls::*afterFailedShow)();
};

const AdCalls::FullScreenKind AdCalls::kInterstitial{
    .format = sdk::AdFormat::Interstitial,
    .held = &AdCalls::interstitial1,
    .unitId = &AdCalls::primaryInterstitialId,
    .loaded = nullptr,
    .loadingLine = "Loading the interstitial ad1.",
    .name = "Interstitial ad1",
    .loadFailedName = "interstitial ad1",
    .reload = &AdCalls::RequestInterstitial1,
    .closedLineAfterReload = false,
    .afterFailedShow = &AdCalls::interstitialFromSecondNetwork};

// The only kind with a loaded flag, because ShowRewardedAd chooses between the networks by it. The
// other two are judged by the held ad and canShowAd() alone.
const AdCalls::FullScreenKind AdCalls::kRewarded{
    .format = sdk::AdFormat::Rewarded,
    .held = &AdCalls::rewardedAd,
    .unitId = &AdCalls::primaryRewardedId,
    .loaded = &AdCalls::isRewardedAdLoaded,
    .loadingLine = "Loading the rewarded ad.",
    .name = "Rewarded ad",
    .loadFailedName = "Rewarded ad",
    .reload = &AdCalls::CreateAndLoadRewardedAd,
    .closedLineAfterReload = true,
    .afterFailedShow = &AdCalls::rewardedFromSecondNetwork};

const AdCalls::FullScreenKind AdCalls::kAppOpen{.format = sdk::AdFormat::AppOpen,
                                                .held = &AdCalls::appOpenAd,
                                                .unitId = &AdCalls::primaryAppOpenId,
                                                .loaded = nullptr,
                                                .loadingLine = "Loading the app open ad.",
                                                .name = "App open ad",
                                                .loadFailedName = "app open ad",
                                                .reload = &AdCalls::LoadAppOpenAd,
                                                .closedLineAfterReload = false,
                                                .afterFailedShow = nullptr};

// Drops the held ad before asking for a new one, so a format holds at most one. Until the answer
// comes the slot is empty while the loaded flag keeps its old value; ShowRewardedAd has a case for
// that.
void AdCalls::loadFullScreen(const FullScreenKind& kind) {
  if (auto& held = this->*kind.held) {
    held->destroy();
    held.reset();
  }
  log().info("{}", kind.loadingLine);
  // The callback below captures kind by reference, so a kind passed in must outlive the load. The
  // three tables are static members and do.
  engine::Ref<AdCalls> self(this);
  service().first().load(
      kind.format, this->*kind.unitId, {},
      [self, &kind](std::shared_ptr<sdk::FullScreenAd> ad, const sdk::AdError* error) {
        // An error outranks an ad: if both arrive, the load counts as failed.
        if (AdCalls* m = self.get()) m->fullScreenLoaded(kind, error ? nullptr : ad, error);
      });
}

void AdCalls::fullScreenLoaded(const FullScreenKind& kind,
                               const std::shared_ptr<sdk::FullScreenAd>& ad,
                               const sdk::AdError* error) {
  // Written on success and on failure alike, so the flag follows the latest result. After a
  // failure the slot stays empty, and no retry starts from here.
  if (kind.loaded) this->*kind.loaded = ad != nullptr;
  if (!ad) {
    log().info("{} failed to load an ad with error : {}", kind.loadFailedName, errorText(error));
    return;
  }
  log().info("{} loaded with response : {}", kind.name, ad->responseInfo());
  this->*kind.held = ad;
  attachHandlers(kind, ad);
}

// Ties an ad's end to its follow-up: a close loads the next ad of the same kind, a failed show
// runs the kind's afterFailedShow if it has one. Both log their line even when the component is
// gone, but act only when it is still there.
void AdCalls::attachHandlers(const FullScreenKind& kind,
                             const std::shared_ptr<sdk::FullScreenAd>& ad) {
  engine::Ref<AdCalls> self(this);
  ad->onAdFullScreenContentClosed = [self, &kind] {
    AdCalls* m = self.get();
    if (!kind.closedLineAfterReload) log().info("{} full screen content closed.", kind.name);
    if (!m) return;
    (m->*kind.reload)();
    if (kind.closedLineAfterReload) log().info("{} full screen content closed.", kind.name);
  };
  ad->onAdFullScreenContentFailed = [self, &kind](const sdk::AdError& e) {
    log().info("{} failed to open full screen content with error : {}", kind.name, e.message);
    AdCalls* m = self.get();
    if (m && kind.afterFailedShow) (m->*kind.afterFailedShow)();
  };
}

void AdCalls::RequestInterstitial1() {
  loadFullScreen(kInterstitial);
}

void AdCalls::CreateAndLoadRewardedAd() {
  loadFullScreen(kRewarded);
}

void AdCalls::LoadAppOpenAd() {
  loadFullScreen(kAppOpen);
}

// Treats the given ad as an app-open ad whatever its format, so closing it loads a new app-open
// ad.
void AdCalls::RegisterEventHandlers(const std::shared_ptr<sdk::FullScreenAd>& ad) {
  attachHandlers(kAppOpen, ad);
}

// --- interstitial ------------------------------------------------------------------

bool AdCalls::refusedUnderFullScreenAd(const char* request) const {
  // The ad on screen may belong to either network, so an ad of one also blocks requests meant for
  // the other.
  const auto& shown = service().onScreen();
  if (!shown) return false;
  log().info("{} refused: the {} ad network's {} is on screen.", request, shown->network,
             sdk::formatKey(shown->format));
  return true;
}

// Used both when the first network has nothing to show and after its show failed. If the second
// network is not initialized, nothing appears now and a load is asked for instead.
void AdCalls::interstitialFromSecondNetwork() {
  sdk::AdService& ads = service();
  if (ads.second().isInitialized()) {
    ads.second().show(myIntPlacementId, listener_);
  } else {
    log().info("No Interstital was Loaded");
    loadSecondInterstitial();
  }
  // Runs in both cases, so the first network has a chance to be ready for the next request; it
  // also replaces an ad spent by a failed show.
  RequestInterstitial1();
}

void AdCalls::showInterstitial() {
  // Exceptions end here as a log line, so a failure in the ad code does not reach the game code
  // that asked for the ad.
  try {
    if (refusedUnderFullScreenAd("Interstitial request")) return;
    if (interstitial1 && interstitial1->canShowAd()) {
      interstitial1->show();
      return;
    }
    interstitialFromSecondNetwork();
    log().info("First ad network had no interstitial loaded.");
  } catch (const std::exception& e) {
    log().info("{}", e.what());
  }
}

void AdCalls::showSecondInterstitial() {
  try {
    sdk::AdService& ads = service();
    if (ads.second().isInitialized()) {
      log().info("Second ad network interstitial, game id {}", secondNetworkGameId);
      ads.second().show(myIntPlacementId, listener_);
    }
  } catch (const std::exception& e) {
    log().info("{}", e.what());
  }
}

void AdCalls::loadSecondInterstitial() {
  service().second().load(myIntPlacementId, listener_);
}

void AdCalls::loadSecondRewarded() {
  service().second().load(myRewPlacementId, listener_);
}

// --- banners and the medium rectangle ------------------------------------------------

std::shared_ptr<sdk::BannerView> AdCalls::requestBanner(const std::string& unitId,
                                                        BannerPosition position) {
  // Every banner type other than SmartBanner gets the standard size.
  const auto size = _bannerType == AdSizes::SmartBanner ? sdk::BannerSize::AdaptiveFullWidth
                                                        : sdk::BannerSize::Standard;
  auto banner = service().first().createBanner(unitId, size, position);
  banner->load({});
  return banner;
}

void AdCalls::RequestBanner1() {
  log().info("Banner Ad 1 Req");
  bannerView1 = requestBanner(primaryBannerId1, _bannerPosition1);
}

void AdCalls::RequestBanner2() {
  log().info("Banner Ad 2 Req");
  bannerView2 = requestBanner(primaryBannerId2, _bannerPosition2);
}

// Creates new views instead of revealing old ones, so it also works after RemoveBanner(), which
// destroys the views but leaves the members pointing at them.
void AdCalls::ShowBanner() {
  RequestBanner1();
  if (TwoBanners) RequestBanner2();
}

void AdCalls::RemoveBanner() {
  try {
    if (bannerView1) bannerView1->destroy();
    if (bannerView2) bannerView2->destroy();
  } catch (const std::exception& e) {
    log().info("{}", e.what());
  }
}

void AdCalls::RequestBigBanner() {
  log().info("Big Banner Ad Req");
  BigBannerView = service().first().createBanner(
      primaryBigBannerId, sdk::BannerSize::MediumRectangle, sdk::AdPosition::BottomLeft);
  engine::Ref<AdCalls> self(this);
  // Set before load(), so that the loaded event cannot come before there is a handler for it.
  BigBannerView->onBannerAdLoaded = [self] {
    if (AdCalls* m = self.get()) m->BigBannerAdLoaded();
  };
  BigBannerView->load({});
}

void AdCalls::BigBannerAdLoaded() {
  log().info("Big Banner Ad Loaded");
  // The big banner is loaded ahead of need and kept hidden until showBigBanner().
  if (BigBannerView) BigBannerView->hide();
  isBigBannerLoaded = true;
}

void AdCalls::showBigBanner() {
  // A request made before the banner has loaded does nothing and is not remembered:
  // BigBannerAdLoaded() hides the banner when it arrives.
  if (isBigBannerLoaded && BigBannerView) BigBannerView->show();
}

void AdCalls::hideBigBanner() {
  if (isBigBannerLoaded && BigBannerView) BigBannerView->hide();
}

// --- rewarded video ------------------------------------------------------------------

void AdCalls::rewardedFromSecondNetwork() {
  // The first network's video is spent (failed or expired): drop it and load another.
  isRewardedAdLoaded = false;
  // Follows the clearing of the flag, so a result that arrives during the call is not overwritten.
  // With the flag false, requests made while this load runs go to the second network.
  CreateAndLoadRewardedAd();
  if (showSecondRewarded()) return;
  if (failAction) failAction();
  log().info("Second ad network rewarded video failed.");
}

// True means that show() was called, not that the video was watched. Callers take it as the
// request being handled and do not call failAction.
bool AdCalls::showSecondRewarded() {
  log().info("Trying the second ad network's rewarded video.");
  sdk::AdService& ads = service();
  if (!ads.second().isInitialized()) return false;
  ads.second().show(myRewPlacementId, listener_);
  log().info("Second ad network rewarded video shown.");
  return true;
}

// Tries the first network's video, then the second network's, then gives up with Fail. Both
// actions are kept in members because the reward callback and rewardedFromSecondNetwork() need
// them after this call has returned.
void AdCalls::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  successAction = std::move(Success);
  failAction = std::move(Fail);
  log().info("Adcall Show Rewarded Video Called");
  try {
    if (refusedUnderFullScreenAd("Rewarded video request")) {
      if (failAction) failAction();
      return;
    }
    if (isRewardedAdLoaded) {
      // Set while a reload after a close is under way, with no ad held yet.
      if (!rewardedAd) throw std::runtime_error("No rewarded ad is held: a reload is under way.");
      // A loaded ad may no longer be showable, for example once expired; it is then dropped, and
      // the second network is tried in the same request.
      if (rewardedAd->canShowAd()) {
        engine::Ref<AdCalls> self(this);
        rewardedAd->show([self](const sdk::Reward&) {
          AdCalls* m = self.get();
          if (!m) return;
          // Success hangs on the reward event, not on the show or the close, so a video closed
          // without a reward does not call it.
          if (m->successAction) m->successAction();
          log().info("Rewarded Ad Reward Given");
        });
        log().info("First ad network showed the rewarded video.");
      } else {
        log().info("Rewarded ad is {}: dropped.", rewardedAd->state());
        rewardedFromSecondNetwork();
      }
      return;
    }
    // No video from the first network is loaded. If the second network cannot step in either, the
    // player gets Fail now and a new load is started for a later request.
    if (showSecondRewarded()) return;
    if (failAction) failAction();
    CreateAndLoadRewardedAd();
    log().info("Second ad network rewarded video failed.");
  } catch (const std::exception& e) {
    log().info("{}", e.what());
    log().info("Inside Show Rewarded Exception");
  }
}

// --- app-open ad ---------------------------------------------------------------------

bool AdCalls::IsAppOpenAdAvailable() const {
  return appOpenAd && appOpenAd->canShowAd();
}

void AdCalls::ShowAppOpenAd() {
  // Without this check, a request made while the app-open ad is up could reach LoadAppOpenAd(),
  // which destroys the held ad.
  if (refusedUnderFullScreenAd("App open ad request")) return;
  if (IsAppOpenAdAvailable()) {
    log().info("Showing app open ad.");
    appOpenAd->show();
  } else {
    log().info("App open ad is not ready yet.");
    // Serves a later request only: this one shows nothing, and the ad does not appear by itself
    // once loaded.
    LoadAppOpenAd();
  }
}

// --- tools for the interface -----------------------------------------------------------

void AdCalls::OpenAdInspector() {
  log().info("Opening ad Inspector.");
  service().first().openAdInspector([](const sdk::AdError* error) {
    if (error)
      log().info("Ad Inspector failed to open with error: {}", error->message);
    else
      log().info("Ad Inspector opened successfully.");
  });
}

void AdCalls::OpenPrivacyOptions() {
  service().consent().showPrivacyOptionsForm([](const std::string* error) {
    if (error) {
      log().info("Failed to show consent privacy form with error: {}", *error);
      return;
    }
    log().info("Privacy form opened successfully.");
    QorvAdHandler::passConsentOn();  // the player may have changed the answer
  });
}

// Clears the state that outlives a component. With _isInitialized left set, InitializeNetworks
// would return at once for the next manager in the same process.
void AdCalls::resetProcessState() {
  instance.reset();
  TestDeviceIds = {"SIMULATOR", ""};
  _isInitialized.reset();
}

// Binds members to names given as strings, so a renamed member needs its string kept or changed on
// purpose. The enum names are matched by position and must stay in the order of the enum's values.
void AdCalls::reflect(engine::TypeBuilder<AdCalls>& t) {
  t.field("secondNetworkGameId", &AdCalls::secondNetworkGameId)
      .field("myRewPlacementId", &AdCalls::myRewPlacementId)
      .field("myIntPlacementId", &AdCalls::myIntPlacementId)
      .field("primaryBannerId1", &AdCalls::primaryBannerId1)
      .field("primaryBannerId2", &AdCalls::primaryBannerId2)
      .field("primaryInterstitialId", &AdCalls::primaryInterstitialId)
      .field("primaryBigBannerId", &AdCalls::primaryBigBannerId)
      .field("primaryRewardedId", &AdCalls::primaryRewardedId)
      .field("primaryAppOpenId", &AdCalls::primaryAppOpenId)
      .enumField("_bannerType", &AdCalls::_bannerType, {"Banner", "SmartBanner"})
      .enumField("_bannerPosition1", &AdCalls::_bannerPosition1,
                 {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"})
      .enumField("_bannerPosition2", &AdCalls::_bannerPosition2,
                 {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"})
      .field("TestAds", &AdCalls::TestAds)
      .field("TwoBanners", &AdCalls::TwoBanners)
      .field("remainingAdsAfter", &AdCalls::remainingAdsAfter)
      .field("isRewardedAdLoaded", &AdCalls::isRewardedAdLoaded)
      .field("isBigBannerLoaded", &AdCalls::isBigBannerLoaded)
      .field("initializedCalled", &AdCalls::initializedCalled)
      .op("InitializeRemainingAds", &AdCalls::InitializeRemainingAds)
      .op("InitializeNetworks", &AdCalls::InitializeNetworks)
      .op("RequestInterstitial1", &AdCalls::RequestInterstitial1)
      .op("RequestBanner1", &AdCalls::RequestBanner1)
      .op("RequestBanner2", &AdCalls::RequestBanner2)
      .op("RequestBigBanner", &AdCalls::RequestBigBanner)
      .op("CreateAndLoadRewardedAd", &AdCalls::CreateAndLoadRewardedAd)
      .op("LoadAppOpenAd", &AdCalls::LoadAppOpenAd)
      .op("loadSecondInterstitial", &AdCalls::loadSecondInterstitial)
      .op("loadSecondRewarded", &AdCalls::loadSecondRewarded)
      .op("showInterstitial", &AdCalls::showInterstitial)
      .op("showSecondInterstitial", &AdCalls::showSecondInterstitial)
      .op("showBigBanner", &AdCalls::showBigBanner)
      .op("hideBigBanner", &AdCalls::hideBigBanner)
      .op("ShowBanner", &AdCalls::ShowBanner)
      .op("RemoveBanner", &AdCalls::RemoveBanner)
      .op("ShowAppOpenAd", &AdCalls::ShowAppOpenAd)
      .op("OpenAdInspector", &AdCalls::OpenAdInspector)
      .op("OpenPrivacyOptions", &AdCalls::OpenPrivacyOptions);
}

SKY_COMPONENT(AdCalls)
