#pragma once
// The simulated advertising back end of this process: both ad networks, the
// consent component, the run's configuration (AdSimConfig), the one
// full-screen ad on screen and what the player does with it. Time is real
// (unscaled) time: loads answer after their latency even while the game is
// paused. Headless it is state only; with a window TestAdView draws the ads.

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Subsystem.h"
#include "platform/sdk/AdSimConfig.h"
#include "platform/sdk/ConsentManager.h"
#include "platform/sdk/EventWorker.h"
#include "platform/sdk/PlacementAdNetwork.h"
#include "platform/sdk/UnitAdNetwork.h"

namespace engine {
struct EngineOptions;
}

namespace engine::sdk {

class TestAdView;

// The full-screen ad being shown: an interstitial or app-open ad (closed by
// the player) or a rewarded video (counts down; its reward comes at the end;
// it can be skipped before).
struct OnScreenAd {
  std::string network;  // "first" or "second"
  AdFormat format = AdFormat::Interstitial;
  std::string id;  // unit or placement id
  double shownAt = 0;
  double videoSeconds = 0;  // 0 unless a rewarded video
  bool rewardGiven = false;
  bool personalized = false;
  std::function<void()> onReward;
  std::function<void(bool skipped)> onClosed;
  std::function<void()> onClick;
};

class AdService : public Subsystem {
 public:
  explicit AdService(const EngineOptions& options);
  ~AdService() override;

  UnitAdNetwork& first() { return first_; }
  ConsentManager& consent() { return consent_; }
  PlacementAdNetwork& second() { return second_; }

  AdSimConfig& config() { return config_; }
  // Merges a configuration (the adconfig form); an error text, empty when applied.
  std::string configure(const nlohmann::json& j);

  // Seconds of real time since the engine started, and the simulated network.
  double now() const;
  bool reachable() const;
  // Whether a request for `formatKey` fills now; else the failure it reports.
  std::optional<AdError> decideLoad(const std::string& formatKey);

  // Runs `fn` on the main thread at the first frame start `seconds` from now.
  void after(double seconds, std::function<void()> fn);
  // Runs `fn` on the main thread at the next frame start.
  void post(std::function<void()> fn);
  EventWorker& worker() { return worker_; }

  // --- the screen -------------------------------------------------------------
  const std::optional<OnScreenAd>& onScreen() const { return onScreen_; }
  // False when another full-screen ad is on screen. A full-screen ad is modal: while
  // it is up the game gets no input and its buttons cannot be clicked (UiSystem::setModal).
  bool open(OnScreenAd ad);
  // A full-screen ad with a close button is up: an interstitial, an app-open ad, or
  // a rewarded video that has played to its end.
  bool closable() const;
  // Seconds left of the rewarded video on screen (0 when none or finished).
  double videoRemaining() const;
  // The player's hand: "close", "skip", "click", "consent", "decline". An error
  // text when the press does not apply now.
  std::string press(const std::string& what);

  void track(const std::shared_ptr<FullScreenAd>& ad) { ads_.push_back(ad); }
  void track(const std::shared_ptr<BannerView>& b) { banners_.push_back(b); }
  void loadStarted(const std::string& formatKey, int delta) { loading_[formatKey] += delta; }
  std::vector<std::shared_ptr<BannerView>> banners() const;

  // Everything the driver's "ads" command reports.
  nlohmann::json state() const;

  void beginFrame(Engine& engine) override;

 private:
  struct Timer {
    double due;
    uint64_t seq;
    std::function<void()> fn;
  };
  AdSimConfig config_;
  UnitAdNetwork first_{*this};
  ConsentManager consent_;
  PlacementAdNetwork second_{*this};
  EventWorker worker_;
  std::vector<Timer> timers_;
  std::vector<std::function<void()>> posted_;
  uint64_t seq_ = 0;
  std::mt19937_64 random_;
  std::optional<OnScreenAd> onScreen_;
  std::vector<std::weak_ptr<FullScreenAd>> ads_;
  // Banners are the network's views: on screen until destroyed, whoever else holds them.
  std::vector<std::shared_ptr<BannerView>> banners_;
  std::map<std::string, int> loading_;
  std::unique_ptr<TestAdView> view_;
};

// The service of the current engine, or nullptr.
AdService* adService();

}  // namespace engine::sdk
