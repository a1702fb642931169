#pragma once
// The process's one advertising manager, reached through AdCalls::instance.
// It gathers consent through the first network's consent component,
// initialises both networks once per process, preloads every format, reloads a
// full-screen ad after it closes, and falls back from the first network to the
// second when the first has nothing ready. Its registered names (fields and
// operations, some with a leading underscore) are fixed: scenes and the
// interface use them.
//
// The ad unit ids and the second network's game id are settings: a field left
// empty in the scene takes the application setting of the same name
// (content/config/app.json, overridden by config.json in the data folder).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/sdk/PlacementAdNetwork.h"
#include "platform/sdk/UnitAdNetwork.h"

class Loading;
class SecondNetworkListener;

class AdCalls : public engine::Component {
 public:
  enum class AdSizes { Banner = 0, SmartBanner = 1 };
  using BannerPosition = engine::sdk::AdPosition;

  std::string secondNetworkGameId;
  std::string myRewPlacementId = "Rewarded_Android";
  std::string myIntPlacementId = "Interstitial_Android";
  std::string primaryBannerId1;
  std::string primaryBannerId2;
  std::string primaryInterstitialId;
  std::string primaryBigBannerId;
  std::string primaryRewardedId;
  std::string primaryAppOpenId;
  AdSizes _bannerType = AdSizes::Banner;
  BannerPosition _bannerPosition1 = BannerPosition::Top;
  BannerPosition _bannerPosition2 = BannerPosition::Bottom;
  bool TestAds = false;
  bool TwoBanners = false;
  // From the first network's initialisation to the interstitial, banner and medium rectangle
  // requests, in seconds of scaled time.
  float remainingAdsAfter = 7.0f;

  static inline engine::Ref<AdCalls> instance;
  static inline std::vector<std::string> TestDeviceIds = {"SIMULATOR", ""};
  // No value: not started; false: initialising; true: initialised.
  static inline std::optional<bool> _isInitialized;

  bool initializedCalled = false;
  std::shared_ptr<engine::sdk::FullScreenAd> interstitial1;
  std::shared_ptr<engine::sdk::BannerView> bannerView1;
  std::shared_ptr<engine::sdk::BannerView> bannerView2;
  std::shared_ptr<engine::sdk::BannerView> BigBannerView;
  std::shared_ptr<engine::sdk::FullScreenAd> rewardedAd;
  std::shared_ptr<engine::sdk::FullScreenAd> appOpenAd;
  bool isRewardedAdLoaded = false;
  bool isBigBannerLoaded = false;
  std::function<void()> successAction;
  std::function<void()> failAction;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void InitializeAds();
  void InitializeConsent();
  void InitializeNetworks();
  engine::Routine InitializeWithTimeDelay();
  void InitializeRemainingAds();
  void RequestInterstitial1();
  void RequestBanner1();
  void RequestBanner2();
  void RequestBigBanner();
  void BigBannerAdLoaded();
  void showBigBanner();
  void hideBigBanner();
  void ShowBanner();
  void RemoveBanner();
  void showInterstitial();
  void showSecondInterstitial();
  void loadSecondInterstitial();
  void loadSecondRewarded();
  void CreateAndLoadRewardedAd();
  // Shows a rewarded video: `Success` runs when it earns its reward; `Fail` when
  // no video can be shown at all (see the .cpp for the cases where neither runs).
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
  void LoadAppOpenAd();
  void RegisterEventHandlers(const std::shared_ptr<engine::sdk::FullScreenAd>& ad);
  bool IsAppOpenAdAvailable() const;
  void ShowAppOpenAd();
  void OpenAdInspector();
  void OpenPrivacyOptions();

  // Back to a new process's statics (tests).
  static void resetProcessState();

  static void reflect(engine::TypeBuilder<AdCalls>& t);

 private:
  struct FullScreenKind;
  static const FullScreenKind kInterstitial;
  static const FullScreenKind kRewarded;
  static const FullScreenKind kAppOpen;
  // Destroys the ad the kind holds, logs its loading line and loads a new one: a loaded ad is
  // held and given the kind's handlers, a failure logged.
  void loadFullScreen(const FullScreenKind& kind);
  void fullScreenLoaded(const FullScreenKind& kind,
                        const std::shared_ptr<engine::sdk::FullScreenAd>& ad,
                        const engine::sdk::AdError* error);
  // On a close the kind's reload; on a failed show the kind's follow-up.
  void attachHandlers(const FullScreenKind& kind,
                      const std::shared_ptr<engine::sdk::FullScreenAd>& ad);
  // True (logged) when a full-screen ad is on screen: one at a time, and a request
  // made under it is refused rather than shown behind it or lost in silence.
  bool refusedUnderFullScreenAd(const char* request) const;
  // The second network's interstitial (or its load), and a new first-network one.
  void interstitialFromSecondNetwork();
  // Drops the first network's spent video, loads another and tries the second network's.
  void rewardedFromSecondNetwork();
  // Shows the second network's rewarded video; false when that network is not up.
  bool showSecondRewarded();
  void useSettingsForEmptyIds();
  void setNetworkOptions();
  void applyTestIds();
  std::shared_ptr<engine::sdk::BannerView> requestBanner(const std::string& unitId,
                                                         BannerPosition position);
  // The start scene's loading screen, told once how to end when ads cannot start.
  void tellLoadingToGoOnWithoutAds();
  Loading* loadingScreen() const;

  std::shared_ptr<SecondNetworkListener> listener_;
  bool loadingTold_ = false;
};
