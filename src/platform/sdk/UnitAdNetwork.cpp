/*
 * Simulates an ad network on top of AdService, which supplies the clock, the timers, the
 * configured latencies and failures, and the slot a full-screen ad opens in. A load waits out its
 * latency on a service timer, asks decideLoad for the outcome and reports it through a callback. A
 * full-screen ad can be opened once, while a banner tracks its own load and visibility flags. Game
 * callbacks pass through UnitAdNetwork::deliver, which picks the main thread or the worker, and
 * the flags an event reports on change before that event is queued.
 */
#include "platform/sdk/UnitAdNetwork.h"

#include <fmt/format.h>

#include "platform/sdk/AdService.h"

namespace engine::sdk {

// --- full-screen ads -----------------------------------------------------------

FullScreenAd::FullScreenAd(AdService& service, AdFormat format, std::string unitId, double loadedAt,
                           bool personalized)
    : service_(service),
      format_(format),
      unitId_(std::move(unitId)),
      loadedAt_(loadedAt),
      personalized_(personalized) {}

std::string FullScreenAd::responseInfo() const {
  return fmt::format("{{ format: {}, unit: {}, adapter: simulated, personalized: {} }}",
                     formatKey(format_), unitId_, personalized_);
}

// The age test is strict: with expirySeconds at 60, an ad loaded at 100 can be shown at 159.9 but
// not at 160.
bool FullScreenAd::canShowAd() const {
  return !destroyed_ && !shown_ && !failed_ &&
         service_.now() - loadedAt_ < service_.config().expirySeconds;
}

// The order matters: showing_ and shown_ are both set while the ad is up, so showing_ is tested
// first. By the last line only age can make canShowAd() false, hence "expired".
std::string FullScreenAd::state() const {
  if (destroyed_) return "destroyed";
  if (showing_) return "showing";
  if (shown_) return "shown";
  if (failed_) return "failed";
  return canShowAd() ? "ready" : "expired";
}

void FullScreenAd::show() {
  show(nullptr);
}

// The ad must be owned by a shared_ptr, or shared_from_this throws. Each queued event holds
// `self`, so the ad outlives a game that drops its pointer early, and handlers are looked up when
// the event runs rather than when it is queued.
void FullScreenAd::show(std::function<void(const Reward&)> onReward) {
  auto self = shared_from_this();
  auto fail = [this, self](std::string message) {
    first().deliver([self, message] {
      if (self->onAdFullScreenContentFailed)
        self->onAdFullScreenContentFailed({AdFailure::ShowFailure, message});
    });
  };
  // With the three flags ruled out one by one, a false canShowAd() can only mean expiry, so each
  // refusal gets its own message.
  if (destroyed_) return fail("The ad has been destroyed.");
  if (shown_) return fail("The ad has already been shown.");
  if (failed_) return fail("The ad failed to show before; load a new one.");
  if (!canShowAd()) return fail("The ad has expired; load a new one.");
  // The network could not show it: like a real network's, the ad is spent.
  if (service_.config().format(formatKey(format_)).failure == AdFailure::ShowFailure) {
    failed_ = true;
    return fail(makeError(AdFailure::ShowFailure).message);
  }
  OnScreenAd screen;
  screen.network = "first";
  screen.format = format_;
  screen.id = unitId_;
  screen.personalized = personalized_;
  if (format_ == AdFormat::Rewarded) {
    screen.videoSeconds = service_.config().videoSeconds;
    screen.onReward = [this, self, onReward] {
      if (onReward) first().deliver([onReward] { onReward(Reward{}); });
    };
  }
  // Only showing_ is cleared; shown_ stays set, so state() moves from "showing" to "shown" and the
  // ad cannot be opened again.
  screen.onClosed = [this, self](bool) {
    showing_ = false;
    first().deliver([self] {
      if (self->onAdFullScreenContentClosed) self->onAdFullScreenContentClosed();
    });
  };
  // The flags are set only once the service accepts the ad. A refusal because another ad is up
  // leaves this one unspent, and show() can be tried again until it expires.
  if (!service_.open(std::move(screen))) return fail("Another ad is showing.");
  shown_ = true;
  showing_ = true;
  first().deliver([self] {
    if (self->onAdFullScreenContentOpened) self->onAdFullScreenContentOpened();
  });
}

void FullScreenAd::destroy() {
  destroyed_ = true;
}

UnitAdNetwork& FullScreenAd::first() {
  return service_.first();
}

// --- banners -------------------------------------------------------------------

BannerView::BannerView(AdService& service, std::string unitId, BannerSize size, AdPosition position)
    : service_(service), unitId_(std::move(unitId)), size_(size), position_(position) {}

// loaded_ outranks loading_ and failed_, so a banner that has loaded once stays "visible" or
// "hidden" during a reload and after a reload that fails.
std::string BannerView::state() const {
  if (destroyed_) return "destroyed";
  if (loaded_) return visible_ ? "visible" : "hidden";
  if (loading_) return "loading";
  return failed_ ? "failed" : "new";
}

// A call during a load in progress is dropped without an event. Consent is read here, at request
// time, so a change during the latency does not affect this load.
void BannerView::load(const AdRequest&) {
  if (destroyed_ || loading_) return;
  loading_ = true;
  personalized_ = service_.consent().personalizedAds();
  auto self = shared_from_this();
  const std::string key = size_ == BannerSize::MediumRectangle ? "mrec" : "banner";
  // Paired with the -1 in the timer, which comes before the destroyed check so that the count
  // balances even for a banner destroyed while loading.
  service_.loadStarted(key, 1);
  service_.after(service_.config().format(key).latency, [this, self, key] {
    service_.loadStarted(key, -1);
    loading_ = false;
    // A banner destroyed during the latency takes no result and raises no event.
    if (destroyed_) return;
    if (auto error = service_.decideLoad(key)) {
      failed_ = true;
      service_.first().deliver([self, e = *error] {
        if (self->onBannerAdLoadFailed) self->onBannerAdLoadFailed(e);
      });
      return;
    }
    loaded_ = true;
    failed_ = false;
    service_.first().deliver([self] {
      if (self->onBannerAdLoaded) self->onBannerAdLoaded();
    });
  });
}

void BannerView::show() {
  visible_ = true;
}

void BannerView::hide() {
  visible_ = false;
}

void BannerView::destroy() {
  destroyed_ = true;
}

// --- the network ---------------------------------------------------------------

void UnitAdNetwork::initialize(std::function<void(const InitStatus*)> done) {
  // Reachability and the configured failure are read when the latency ends, not when initialize is
  // called. A failed attempt does not clear initialized_ from an earlier success.
  service_.after(service_.config().initLatency, [this, done] {
    const bool ok = service_.reachable() && !service_.config().initFailure;
    if (ok) initialized_ = true;
    deliver([done, ok] {
      if (!done) return;
      if (ok) {
        // The status lives only for the duration of the callback, so the game must copy what it
        // needs and not keep the pointer.
        const InitStatus status;
        done(&status);
      } else {
        done(nullptr);
      }
    });
  });
}

// Posts straight to the service, whatever setRaiseAdEventsOnMainThread says.
void UnitAdNetwork::runOnNextFrame(std::function<void()> action) {
  service_.post(std::move(action));
}

// The setting is read per event, so changing it affects events delivered afterwards, including
// those of loads already under way.
void UnitAdNetwork::deliver(std::function<void()> event) {
  if (mainThread_)
    service_.post(std::move(event));
  else
    service_.worker().post(std::move(event));
}

void UnitAdNetwork::load(AdFormat format, const std::string& unitId, const AdRequest&,
                         LoadCallback done) {
  const std::string key = formatKey(format);
  const bool personalized = service_.consent().personalizedAds();  // as the request is made
  service_.loadStarted(key, 1);
  // Captures by copy, including the string behind the `unitId` reference, because the caller's
  // arguments may be gone when the timer fires.
  service_.after(service_.config().format(key).latency, [=, this] {
    service_.loadStarted(key, -1);
    if (auto error = service_.decideLoad(key)) {
      deliver([done, e = *error] {
        // The error is owned by the queued closure, so the pointer is valid only during the
        // callback.
        if (done) done(nullptr, &e);
      });
      return;
    }
    // Stamped with the time the load finished, so latency does not count towards expiry.
    auto ad =
        std::make_shared<FullScreenAd>(service_, format, unitId, service_.now(), personalized);
    service_.track(ad);
    deliver([done, ad] {
      if (done) done(ad, nullptr);
    });
  });
}

std::shared_ptr<BannerView> UnitAdNetwork::createBanner(const std::string& unitId, BannerSize size,
                                                        AdPosition position) {
  auto banner = std::make_shared<BannerView>(service_, unitId, size, position);
  service_.track(banner);
  return banner;
}

void UnitAdNetwork::openAdInspector(std::function<void(const AdError*)> done) {
  service_.after(0, [this, done] {
    const bool ok = initialized_;
    deliver([done, ok] {
      if (!done) return;
      if (ok) {
        done(nullptr);
      } else {
        const AdError e{AdFailure::InternalError,
                        "The ad inspector needs an initialised ad network."};
        done(&e);
      }
    });
  });
}

std::string UnitAdNetwork::testUnitId(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "sim-test/interstitial";
    case AdFormat::Rewarded:
      return "sim-test/rewarded";
    case AdFormat::AppOpen:
      return "sim-test/app-open";
    default:
      return "sim-test/banner";
  }
}

}  // namespace engine::sdk
