#include "ads/AdCalls.h"

#include <stdexcept>

#include "ads/Loading.h"
#include "ads/QorvAdHandler.h"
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

sdk::AdService& service() {
  sdk::AdService* s = sdk::adService();
  if (!s) throw std::runtime_error("The ad networks are not available in this engine.");
  return *s;
}

std::string errorText(const sdk::AdError* e) {
  return e ? e->message : std::string();
}

}  // namespace

// The second network's initialisation, load and show listener. It holds the
// manager weakly: once the manager is gone the network's calls do nothing.
class AdCalls::SecondNetworkListener : public sdk::PlacementListener {
 public:
  explicit SecondNetworkListener(AdCalls* owner) : owner_(owner) {}

  void onInitializationComplete() override {
    if (!owner_) return;
    owner_->loadSecondInterstitial();
    owner_->loadSecondRewarded();
    log().info("Second ad network initialization complete.");
  }
  void onInitializationFailed(const std::string& error, const std::string& message) override {
    log().info("Second ad network initialization failed: {} - {}", error, message);
  }
  void onAdLoaded(const std::string& placementId) override {
    log().info("Second ad network ad loaded: {}", placementId);
  }
  void onAdFailedToLoad(const std::string& placementId, const std::string& error,
                        const std::string& message) override {
    log().info("Second ad network failed to load {}: {} - {}", placementId, error, message);
  }
  void onShowFailure(const std::string& placementId, const std::string& error,
                     const std::string& message) override {
    log().info("Second ad network show failed for {}: {} - {}", placementId, error, message);
  }
  void onShowStart(const std::string& placementId) override {
    log().info("Second ad network show started: {}", placementId);
  }
  void onShowClick(const std::string& placementId) override {
    log().info("Second ad network show clicked: {}", placementId);
  }
  void onShowComplete(const std::string& placementId, sdk::ShowCompletion state) override {
    AdCalls* m = owner_.get();
    if (!m) return;
    // The completion state is not examined: a closed rewarded placement counts as earned.
    if (placementId == m->myIntPlacementId) {
      m->loadSecondInterstitial();
      log().info("Second ad network interstitial closed; loading the next one.");
    } else if (placementId == m->myRewPlacementId) {
      if (m->successAction) m->successAction();
      m->loadSecondRewarded();
      log().info("Second ad network rewarded video closed; reward given.");
    }
    log().info("Second ad network show complete: {} ({})", placementId, sdk::completionName(state));
  }

 private:
  engine::Ref<AdCalls> owner_;
};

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
  if (instance.get() == this) instance.reset();
  listener_.reset();
}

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

void AdCalls::applyTestIds() {
  primaryInterstitialId = sdk::UnitAdNetwork::testUnitId(sdk::AdFormat::Interstitial);
  primaryBannerId1 = sdk::UnitAdNetwork::testUnitId(sdk::AdFormat::Banner);
  primaryBannerId2 = primaryBannerId1;
  primaryBigBannerId = primaryBannerId1;  // the medium rectangle uses the banner test id
  primaryRewardedId = sdk::UnitAdNetwork::testUnitId(sdk::AdFormat::Rewarded);
  primaryAppOpenId = sdk::UnitAdNetwork::testUnitId(sdk::AdFormat::AppOpen);
}

void AdCalls::start() {
  if (instance.get() != this) return;
  if (TestAds) applyTestIds();
  // Events on the main thread on every path, the retry's too: the game's
  // callbacks touch the scene.
  setNetworkOptions();
  if (engine().app().internetReachable()) {
    InitializeAds();
  } else {
    log().info("Internet not reachable: ads start later.");
    startRoutine(InitializeWithTimeDelay());
    tellLoadingToGoOnWithoutAds();
  }
}

Loading* AdCalls::loadingScreen() const {
  return engine().world().findObjectOfType<Loading>(true);
}

void AdCalls::tellLoadingToGoOnWithoutAds() {
  if (loadingTold_) return;
  loadingTold_ = true;
  if (Loading* loading = loadingScreen()) loading->StartWithoutOpenAd();
}

void AdCalls::setNetworkOptions() {
  sdk::AdService& ads = service();
  ads.first().setPauseAppWhileFullScreen(true);
  ads.first().setRaiseAdEventsOnMainThread(true);
}

void AdCalls::InitializeAds() {
  sdk::AdService& ads = service();
  setNetworkOptions();
  ads.first().setRequestConfiguration({TestDeviceIds});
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
    QorvAdHandler::passConsentOn();
    if (consent.canRequestAds()) {
      m->InitializeNetworks();
      return;
    }
    m->tellLoadingToGoOnWithoutAds();  // no ads this time, but the game goes on
    if (error) m->startRoutine(m->InitializeWithTimeDelay());  // the service is out of reach
  });
}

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
      service().first().runOnNextFrame([self] {
        if (AdCalls* n = self.get()) {
          n->CreateAndLoadRewardedAd();
          n->LoadAppOpenAd();
          n->invoke("InitializeRemainingAds", 7.0f);
        }
      });
      m->loadingTold_ = true;
      if (Loading* loading = m->loadingScreen()) loading->StartOpenAd();
      _isInitialized = true;
    } else {
      log().info("First ad network initialization failed.");
      _isInitialized.reset();
      m->startRoutine(m->InitializeWithTimeDelay());
      m->tellLoadingToGoOnWithoutAds();
    }
  });
  ads.second().initialize(secondNetworkGameId, TestAds, listener_);
}

engine::Routine AdCalls::InitializeWithTimeDelay() {
  if (initializedCalled) {
    co_await engine::waitRealSeconds(0);
    co_return;
  }
  initializedCalled = true;
  co_await engine::waitRealSeconds(5);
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

// --- interstitial ------------------------------------------------------------------

void AdCalls::loadFullScreen(
    std::shared_ptr<sdk::FullScreenAd>& held, sdk::AdFormat format, const std::string& unitId,
    const char* loadingLine,
    std::function<void(AdCalls&, std::shared_ptr<sdk::FullScreenAd>, const sdk::AdError*)> done) {
  if (held) {
    held->destroy();
    held.reset();
  }
  log().info("{}", loadingLine);
  engine::Ref<AdCalls> self(this);
  service().first().load(
      format, unitId, {},
      [self, done](std::shared_ptr<sdk::FullScreenAd> ad, const sdk::AdError* error) {
        if (AdCalls* m = self.get()) done(*m, error ? nullptr : ad, error);
      });
}

void AdCalls::RequestInterstitial1() {
  loadFullScreen(
      interstitial1, sdk::AdFormat::Interstitial, primaryInterstitialId,
      "Loading the interstitial ad1.", [](AdCalls& m, auto ad, const sdk::AdError* error) {
        if (!ad) {
          log().info("interstitial ad1 failed to load an ad with error : {}", errorText(error));
          return;
        }
        log().info("Interstitial ad1 loaded with response : {}", ad->responseInfo());
        m.interstitial1 = ad;
        engine::Ref<AdCalls> self(&m);
        ad->onAdFullScreenContentClosed = [self] {
          log().info("Interstitial ad1 full screen content closed.");
          if (AdCalls* n = self.get()) n->RequestInterstitial1();
        };
        // A failed show spends the ad: without this it would sit "ready" and fail every
        // later request in silence.
        ad->onAdFullScreenContentFailed = [self](const sdk::AdError& e) {
          log().info("Interstitial ad1 failed to open full screen content with error : {}",
                     e.message);
          if (AdCalls* n = self.get()) n->interstitialFromSecondNetwork();
        };
      });
}

bool AdCalls::refusedUnderFullScreenAd(const char* request) const {
  const auto& shown = service().onScreen();
  if (!shown) return false;
  log().info("{} refused: the {} ad network's {} is on screen.", request, shown->network,
             sdk::formatKey(shown->format));
  return true;
}

void AdCalls::interstitialFromSecondNetwork() {
  sdk::AdService& ads = service();
  if (ads.second().isInitialized()) {
    ads.second().show(myIntPlacementId, listener_);
  } else {
    log().info("No Interstital was Loaded");
    loadSecondInterstitial();
  }
  RequestInterstitial1();
}

void AdCalls::showInterstitial() {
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
  BigBannerView->onBannerAdLoaded = [self] {
    if (AdCalls* m = self.get()) m->BigBannerAdLoaded();
  };
  BigBannerView->load({});
}

void AdCalls::BigBannerAdLoaded() {
  log().info("Big Banner Ad Loaded");
  if (BigBannerView) BigBannerView->hide();
  isBigBannerLoaded = true;
}

void AdCalls::showBigBanner() {
  if (isBigBannerLoaded && BigBannerView) BigBannerView->show();
}

void AdCalls::hideBigBanner() {
  if (isBigBannerLoaded && BigBannerView) BigBannerView->hide();
}

// --- rewarded video ------------------------------------------------------------------

void AdCalls::CreateAndLoadRewardedAd() {
  loadFullScreen(
      rewardedAd, sdk::AdFormat::Rewarded, primaryRewardedId, "Loading the rewarded ad.",
      [](AdCalls& m, auto ad, const sdk::AdError* error) {
        if (!ad) {
          log().info("Rewarded ad failed to load an ad with error : {}", errorText(error));
          m.isRewardedAdLoaded = false;
          return;
        }
        log().info("Rewarded ad loaded with response : {}", ad->responseInfo());
        m.rewardedAd = ad;
        m.isRewardedAdLoaded = true;
        engine::Ref<AdCalls> self(&m);
        ad->onAdFullScreenContentClosed = [self] {
          AdCalls* n = self.get();
          if (!n) return;
          n->CreateAndLoadRewardedAd();
          log().info("Rewarded ad full screen content closed.");
        };
        ad->onAdFullScreenContentFailed = [self](const sdk::AdError& e) {
          log().info("Rewarded ad failed to open full screen content with error : {}", e.message);
          if (AdCalls* n = self.get()) n->rewardedFromSecondNetwork();
        };
      });
}

void AdCalls::rewardedFromSecondNetwork() {
  // The first network's video is spent (failed or expired): drop it and load another.
  isRewardedAdLoaded = false;
  CreateAndLoadRewardedAd();
  log().info("Trying the second ad network's rewarded video.");
  sdk::AdService& ads = service();
  if (ads.second().isInitialized()) {
    ads.second().show(myRewPlacementId, listener_);
    log().info("Second ad network rewarded video shown.");
  } else {
    if (failAction) failAction();
    log().info("Second ad network rewarded video failed.");
  }
}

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
      if (rewardedAd->canShowAd()) {
        engine::Ref<AdCalls> self(this);
        rewardedAd->show([self](const sdk::Reward&) {
          AdCalls* m = self.get();
          if (!m) return;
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
    log().info("Trying the second ad network's rewarded video.");
    sdk::AdService& ads = service();
    if (ads.second().isInitialized()) {
      ads.second().show(myRewPlacementId, listener_);
      log().info("Second ad network rewarded video shown.");
    } else {
      if (failAction) failAction();
      CreateAndLoadRewardedAd();
      log().info("Second ad network rewarded video failed.");
    }
  } catch (const std::exception& e) {
    log().info("{}", e.what());
    log().info("Inside Show Rewarded Exception");
  }
}

// --- app-open ad ---------------------------------------------------------------------

void AdCalls::LoadAppOpenAd() {
  loadFullScreen(appOpenAd, sdk::AdFormat::AppOpen, primaryAppOpenId, "Loading the app open ad.",
                 [](AdCalls& m, auto ad, const sdk::AdError* error) {
                   if (!ad) {
                     log().info("app open ad failed to load an ad with error : {}",
                                errorText(error));
                     return;
                   }
                   log().info("App open ad loaded with response : {}", ad->responseInfo());
                   m.appOpenAd = ad;
                   m.RegisterEventHandlers(ad);
                 });
}

void AdCalls::RegisterEventHandlers(const std::shared_ptr<sdk::FullScreenAd>& ad) {
  engine::Ref<AdCalls> self(this);
  ad->onAdFullScreenContentClosed = [self] {
    log().info("App open ad full screen content closed.");
    if (AdCalls* m = self.get()) m->LoadAppOpenAd();
  };
  ad->onAdFullScreenContentFailed = [](const sdk::AdError& error) {
    log().info("App open ad failed to open full screen content with error : {}", error.message);
  };
}

bool AdCalls::IsAppOpenAdAvailable() const {
  return appOpenAd && appOpenAd->canShowAd();
}

void AdCalls::ShowAppOpenAd() {
  if (refusedUnderFullScreenAd("App open ad request")) return;
  if (IsAppOpenAdAvailable()) {
    log().info("Showing app open ad.");
    appOpenAd->show();
  } else {
    log().info("App open ad is not ready yet.");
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

void AdCalls::resetProcessState() {
  instance.reset();
  TestDeviceIds = {"SIMULATOR", ""};
  _isInitialized.reset();
}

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
