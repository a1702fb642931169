/*
 * Runs the simulated ad back end on the engine's unscaled clock. Networks, banners and consent
 * hand it work through after() and post(), and beginFrame() runs that work on the main thread: due
 * timers first, then the reward of a finished video, then posted events, and last the clean-up,
 * the interface bands and the view. One optional slot, onScreen_, holds the full-screen ad: open()
 * fills it and takes the game's input, press() empties it and gives the input back. The
 * configuration decides how loads answer, and state() reports all of it as JSON.
 */
#include "platform/sdk/AdService.h"

#include <algorithm>

#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SubsystemRegistry.h"
#include "platform/sdk/TestAdView.h"
#include "platform/ui/UiSystem.h"

namespace engine::sdk {

using nlohmann::json;

// Members are built in the order the header declares them, so consent_ receives *this before
// random_, timers_ and onScreen_ exist; its constructor must not call back into them. The seed
// fixes the sequence of fill rolls, so a run with the same seed and the same requests repeats
// them.
AdService::AdService(const EngineOptions& options)
    : consent_(*this, options.dataDir), random_(options.seed * 7919 + 17) {
  // Headless, view_ stays null, which is why takeInput() and beginFrame() test it.
  if (!options.headless) view_ = std::make_unique<TestAdView>();
  if (options.dataDir.empty()) return;
  const auto file = options.dataDir / "adnetwork.json";
  std::error_code ec;
  std::string text;
  if (!std::filesystem::exists(file, ec) || !readFile(file, text)) return;
  // With exceptions turned off, bad JSON comes back as a discarded value. apply() changes nothing
  // on an error, so the defaults survive either way.
  const auto j = json::parse(text, nullptr, false);
  if (const std::string error = j.is_discarded() ? "not valid JSON" : config_.apply(j);
      !error.empty())
    log().contentError(file.string(), error + "; the default ad settings are used");
}

// Defined here because the header only forward-declares TestAdView, and unique_ptr needs the
// complete type to delete it.
AdService::~AdService() = default;

std::string AdService::configure(const json& j) {
  return config_.apply(j);
}

// Without an engine the time stands still at 0.
double AdService::now() const {
  return Engine::exists() ? Engine::current().clock().unscaledTime() : 0.0;
}

bool AdService::reachable() const {
  return !Engine::exists() || Engine::current().app().internetReachable();
}

// The checks run in order of precedence: an unreachable network beats a forced failure, which
// beats the fill roll. The random sequence advances only when the roll is reached.
std::optional<AdError> AdService::decideLoad(const std::string& formatKey) {
  const FormatConfig& f = config_.format(formatKey);
  if (!reachable()) return makeError(AdFailure::NetworkError);
  // A forced showFailure does not stop the load; the request goes on to the roll like any other.
  if (f.failure != AdFailure::None && f.failure != AdFailure::ShowFailure)
    return makeError(f.failure);
  // The roll lies in [0, 1), so a fill of 1 accepts each request and a fill of 0 none. With 0.5, a
  // roll of 0.49 fills and 0.5 does not.
  const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
  if (roll >= f.fill) return makeError(AdFailure::NoFill);
  return std::nullopt;
}

// seq_ records the order of the calls, so beginFrame() can keep it among timers due at the same
// moment.
void AdService::after(double seconds, std::function<void()> fn) {
  timers_.push_back({now() + seconds, seq_++, std::move(fn)});
}

void AdService::post(std::function<void()> fn) {
  posted_.push_back(std::move(fn));
}

namespace {
// The bands the banners on screen keep along the top and the bottom of the safe area: a
// banner at an edge takes that edge's whole width from the game's interface. The medium
// rectangle, shown only over a loading screen or a panel, keeps none.
EdgeInsets bannerBands(const std::vector<std::shared_ptr<BannerView>>& banners) {
  // Banners at the same edge overlap in the band instead of adding up: a 50 and a 56 unit banner
  // at the top keep 56.
  EdgeInsets bands;
  for (const auto& b : banners) {
    if (!b->visible() || b->size() == BannerSize::MediumRectangle) continue;
    const float height = bannerExtent(b->size()).height;
    switch (b->position()) {
      case AdPosition::Top:
      case AdPosition::TopLeft:
      case AdPosition::TopRight:
        bands.top = std::max(bands.top, height);
        break;
      case AdPosition::Bottom:
      case AdPosition::BottomLeft:
      case AdPosition::BottomRight:
        bands.bottom = std::max(bands.bottom, height);
        break;
      case AdPosition::Center:
        break;
    }
  }
  return bands;
}

// The input goes to the ad alone while it is up (its buttons, with a window).
void takeInput(bool modal, TestAdView* view) {
  if (!Engine::exists()) return;
  if (auto* ui = Engine::current().subsystem<UiSystem>())
    ui->setModal(modal, modal && view ? view->fullScreenLayer() : nullptr);
}
}  // namespace

// On refusal the ad is dropped without running its callbacks, so the caller has to act on false.
// shownAt is stamped here, whatever the caller set, because videoRemaining() counts from it.
bool AdService::open(OnScreenAd ad) {
  if (onScreen_) return false;
  ad.shownAt = now();
  onScreen_ = std::move(ad);
  takeInput(true, view_.get());
  log().info("Ad network: showing {} {} \"{}\"", onScreen_->network, formatKey(onScreen_->format),
             onScreen_->id);
  return true;
}

// rewardGiven is set in beginFrame(), so a video becomes closable at a frame start and not at the
// instant its time runs out.
bool AdService::closable() const {
  return onScreen_ && (onScreen_->videoSeconds <= 0 || onScreen_->rewardGiven);
}

// A 5 second video shown at 12 has 3 seconds left at 14, and stays at 0 from 17 on.
double AdService::videoRemaining() const {
  if (!onScreen_ || onScreen_->videoSeconds <= 0) return 0;
  return std::max(0.0, onScreen_->videoSeconds - (now() - onScreen_->shownAt));
}

std::string AdService::press(const std::string& what) {
  // Consent answers come before the onScreen_ check because the form needs no ad on screen.
  if (what == "consent" || what == "decline") {
    if (!consent_.answerForm(what == "consent")) return "no consent form is showing";
    return {};
  }
  if (!onScreen_) return "no full-screen ad is showing";
  const bool video = onScreen_->videoSeconds > 0;
  const bool finished = !video || onScreen_->rewardGiven;
  // A click leaves the ad up; only close and skip go on to empty the slot.
  if (what == "click") {
    if (onScreen_->onClick) onScreen_->onClick();
    return {};
  }
  if (what == "close" && !finished) return "the video is still playing: skip it or wait";
  if (what == "skip" && !video) return "only a video can be skipped";
  if (what == "skip" && finished) return "the video has ended: close it";
  if (what != "close" && what != "skip")
    return "unknown press \"" + what + "\" (close, skip, click, consent, decline)";
  // The slot is emptied and the input released before onClosed runs. The callback may then open
  // the next ad: with the old one still in place open() would refuse it, and releasing the input
  // afterwards would undo the new ad's modal state.
  OnScreenAd closing = std::move(*onScreen_);
  onScreen_.reset();
  takeInput(false, nullptr);
  log().info("Ad network: {} {} \"{}\" {}", closing.network, formatKey(closing.format), closing.id,
             what == "skip" ? "skipped" : "closed");
  if (closing.onClosed) closing.onClosed(what == "skip");
  return {};
}

// A destroyed banner stays in banners_ until the next beginFrame(), so it is filtered out here.
std::vector<std::shared_ptr<BannerView>> AdService::banners() const {
  std::vector<std::shared_ptr<BannerView>> out;
  for (auto& b : banners_)
    if (!b->destroyed()) out.push_back(b);
  return out;
}

void AdService::beginFrame(Engine& engine) {
  const double t = now();
  // Timers due now, in the order they fall due.
  std::vector<Timer> due;
  // Timers not yet due stay in front and the due ones are moved out before any runs, since a
  // callback may call after() and grow timers_. Such a new timer waits for a later frame, even
  // with a delay of 0. At time 10, timers due at 9.5, 12 and 9.2 leave 12 waiting and run 9.2,
  // then 9.5.
  auto split = std::stable_partition(timers_.begin(), timers_.end(),
                                     [t](const Timer& x) { return x.due > t; });
  std::move(split, timers_.end(), std::back_inserter(due));
  timers_.erase(split, timers_.end());
  std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& x : due) x.fn();
  // A rewarded video that has played to its end earns its reward.
  if (onScreen_ && onScreen_->videoSeconds > 0 && !onScreen_->rewardGiven &&
      videoRemaining() <= 0) {
    // Set before the callback, so the reward is given once and press() already accepts "close".
    onScreen_->rewardGiven = true;
    log().info("Ad network: {} rewarded video \"{}\" watched to the end", onScreen_->network,
               onScreen_->id);
    if (onScreen_->onReward) onScreen_->onReward();
  }
  // Main-thread events; what they post runs next frame.
  auto events = std::move(posted_);
  // Events posted by the timers or the reward above are in this batch and still run in this frame.
  posted_.clear();
  for (auto& e : events) e();
  // Forget ads nobody holds any more.
  std::erase_if(ads_, [](auto& w) { return w.expired(); });
  std::erase_if(banners_, [](auto& b) { return b->destroyed(); });
  // Sent each frame, after destroyed banners are gone, so a band disappears along with its last
  // banner.
  if (auto* ui = engine.subsystem<UiSystem>()) ui->reserveBands(this, bannerBands(banners_));
  if (view_) view_->sync(engine, *this);
}

json AdService::state() const {
  json first = json::object();
  first["initialized"] = first_.initialized();
  first["mainThreadEvents"] = first_.raiseAdEventsOnMainThread();
  first["testDeviceIds"] = first_.requestConfiguration().testDeviceIds;
  for (const char* key : {"interstitial", "rewarded", "appOpen"}) {
    json ads = json::array();
    for (auto& w : ads_)
      if (auto ad = w.lock(); ad && std::string(formatKey(ad->format())) == key)
        ads.push_back(
            {{"unit", ad->unitId()}, {"state", ad->state()}, {"personalized", ad->personalized()}});
    // Looked up with find() because this method is const; a format that never started a load
    // reports 0.
    auto it = loading_.find(key);
    first[key] = {{"loading", it == loading_.end() ? 0 : it->second}, {"ads", ads}};
  }
  json banners = json::array();
  for (auto& b : banners_)
    banners.push_back({{"unit", b->unitId()},
                       {"size", sizeName(b->size())},
                       {"position", positionName(b->position())},
                       {"state", b->state()},
                       {"personalized", b->personalized()}});
  first["banners"] = banners;
  json second = {{"initialized", second_.isInitialized()},
                 {"testMode", second_.testMode()},
                 {"placements", second_.placements()},
                 {"personalized", second_.personalized()},
                 {"metaData", second_.metaData()}};
  // The form and the stored choice are null when there is none, as is "showing" below without a
  // full-screen ad.
  json consent = {{"status", consentStatusName(consent_.status())},
                  {"canRequestAds", consent_.canRequestAds()},
                  {"personalizedAds", consent_.personalizedAds()},
                  {"form", consent_.formShowing().empty() ? json() : json(consent_.formShowing())},
                  {"stored", consent_.storedChoice() ? json(*consent_.storedChoice()) : json()}};
  json screen;
  if (onScreen_)
    screen = {{"network", onScreen_->network},
              {"format", formatKey(onScreen_->format)},
              {"id", onScreen_->id},
              {"videoRemaining", videoRemaining()},
              {"rewardGiven", onScreen_->rewardGiven},
              {"personalized", onScreen_->personalized}};
  return {{"first", first},
          {"second", second},
          {"consent", consent},
          {"showing", screen},
          {"reachable", reachable()}};
}

// Null both without an engine and when the engine has no ad subsystem, so callers must check.
AdService* adService() {
  return Engine::exists() ? Engine::current().subsystem<AdService>() : nullptr;
}

}  // namespace engine::sdk

SKY_SUBSYSTEM(engine::kOrderAds, [](const engine::EngineOptions& o) {
  return std::make_unique<engine::sdk::AdService>(o);
})
