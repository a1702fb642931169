#pragma once
// The first simulated ad network: formats addressed by unit id. Initialise
// once with a status callback, then load full-screen ads (interstitial,
// rewarded video, app-open) and create banners. Results and ad events arrive
// from the network's worker thread unless setRaiseAdEventsOnMainThread(true),
// in which case they run on the main thread at the start of a frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/AdTypes.h"

namespace engine::sdk {

class AdService;
class UnitAdNetwork;

struct InitStatus {
  std::string adapter = "simulated";
  std::string description = "Ready";
};

struct RequestConfiguration {
  std::vector<std::string> testDeviceIds;
};

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(AdService& service, AdFormat format, std::string unitId, double loadedAt,
               bool personalized);

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  // Whether it was requested as a personalised ad (ConsentManager::personalizedAds).
  bool personalized() const { return personalized_; }
  std::string responseInfo() const;
  // Loaded, not yet shown, not failed to show, not destroyed and not expired.
  bool canShowAd() const;
  // Interstitial and app-open ads.
  void show();
  // A rewarded video: `onReward` runs when the video has been watched to its end.
  void show(std::function<void(const Reward&)> onReward);
  void destroy();
  bool destroyed() const { return destroyed_; }
  // "ready", "showing", "shown", "failed" (its show failed: it is spent, as if
  // shown), "expired" or "destroyed".
  std::string state() const;

  std::function<void()> onAdFullScreenContentOpened;
  std::function<void()> onAdFullScreenContentClosed;
  std::function<void(const AdError&)> onAdFullScreenContentFailed;

 private:
  UnitAdNetwork& first();
  AdService& service_;
  AdFormat format_;
  std::string unitId_;
  double loadedAt_;
  bool personalized_;
  bool shown_ = false;
  bool showing_ = false;
  bool failed_ = false;
  bool destroyed_ = false;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(AdService& service, std::string unitId, BannerSize size, AdPosition position);

  // Loads; a banner that has loaded shows itself.
  void load(const AdRequest& request);
  void show();
  void hide();
  void destroy();

  const std::string& unitId() const { return unitId_; }
  BannerSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool loaded() const { return loaded_; }
  // Whether its last load was requested as a personalised ad.
  bool personalized() const { return personalized_; }
  bool visible() const { return visible_ && loaded_ && !destroyed_; }
  bool destroyed() const { return destroyed_; }
  // "new", "loading", "failed", "visible", "hidden" or "destroyed".
  std::string state() const;

  std::function<void()> onBannerAdLoaded;
  std::function<void(const AdError&)> onBannerAdLoadFailed;

 private:
  AdService& service_;
  std::string unitId_;
  BannerSize size_;
  AdPosition position_;
  bool loading_ = false;
  bool loaded_ = false;
  bool failed_ = false;
  bool visible_ = true;
  bool destroyed_ = false;
  bool personalized_ = false;
};

class UnitAdNetwork {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, const AdError*)>;

  explicit UnitAdNetwork(AdService& service) : service_(service) {}

  // Calls `done` with a status when ready, with nullptr when initialisation fails.
  void initialize(std::function<void(const InitStatus*)> done);
  bool initialized() const { return initialized_; }
  void setRequestConfiguration(RequestConfiguration c) { configuration_ = std::move(c); }
  const RequestConfiguration& requestConfiguration() const { return configuration_; }
  void setRaiseAdEventsOnMainThread(bool v) { mainThread_ = v; }
  bool raiseAdEventsOnMainThread() const { return mainThread_; }
  // Asked for by mobile games; the game keeps running while an ad shows here.
  void setPauseAppWhileFullScreen(bool v) { pauseApp_ = v; }
  bool pauseAppWhileFullScreen() const { return pauseApp_; }
  // Runs `action` on the main thread during the next frame.
  void runOnNextFrame(std::function<void()> action);

  // Loads an interstitial, rewarded video or app-open ad for `unitId`.
  void load(AdFormat format, const std::string& unitId, const AdRequest& request,
            LoadCallback done);
  std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                           AdPosition position);
  // The network's debugging panel; the callback gets an error or nullptr.
  void openAdInspector(std::function<void(const AdError*)> done);

  // The network's public test unit ids (the medium rectangle uses the banner's).
  static std::string testUnitId(AdFormat format);

  // Runs `event` as the game asked: on the main thread next frame, or on the worker.
  void deliver(std::function<void()> event);

 private:
  AdService& service_;
  RequestConfiguration configuration_;
  bool initialized_ = false;
  bool mainThread_ = false;
  bool pauseApp_ = false;
};

}  // namespace engine::sdk
