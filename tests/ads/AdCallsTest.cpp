// The ad manager's formats against the simulated networks: fallbacks, reloads
// and the failures each case names.

#include "ads/AdsFixture.h"

namespace {

using engine::sdk::AdFailure;
using engine::sdk::AdFormat;

// Runs the start-up and waits until the remaining ads (+7 s) have loaded.
class AdCallsTest : public AdsFixture {
 protected:
  using AdsFixture::AdsFixture;
  // Counts from the moment startOnline returns, when the first network has initialised: 8.5 s
  // later the ads requested at +7 s have answered and the start-up ad is up. That ad has to go
  // before a test begins, since another full-screen request made under it would be refused.
  void startAndLoadEverything() {
    const double t = startOnline();
    engine.advance(t + 8.5 - now());
    if (net().onScreen()) net().press("close");  // the app-open ad at +8 s
    engine.step(2);
  }
  // Expects a rewarded video already on screen. The extra 0.1 s carries it past its full length,
  // so the reward is earned before the close is pressed, and the frame afterwards lets the
  // callbacks run before a test reads its counters.
  void watchRewardedToTheEnd() {
    engine.advance(net().config().videoSeconds + 0.1);
    EXPECT_EQ(net().press("close"), "");
    engine.step(1);
  }
};

TEST_F(AdCallsTest, InterstitialShowsAndIsReloadedAfterItCloses) {
  startAndLoadEverything();
  ASSERT_TRUE(ads().interstitial1 && ads().interstitial1->canShowAd());
  QorvAdHandler::showSuccessInterstitial();
  ASSERT_TRUE(net().onScreen());
  EXPECT_EQ(net().onScreen()->network, "first");
  EXPECT_EQ(net().press("close"), "");
  engine.step(1);
  EXPECT_EQ(logged("Interstitial ad1 full screen content closed."), 1);
  // Counted from SetUp's mark, so 2 means the load at start-up plus the reload caused by the
  // close.
  EXPECT_EQ(logged("Loading the interstitial ad1."), 2);
  engine.advance(0.5);
  EXPECT_TRUE(ads().interstitial1 && ads().interstitial1->canShowAd());
}

TEST_F(AdCallsTest, InterstitialFallsBackToTheSecondNetworkAndAsksTheFirstAgain) {
  net().config().format("interstitial").fill = 0;  // the first network never fills
  startAndLoadEverything();
  EXPECT_EQ(logged("interstitial ad1 failed to load an ad with error : No fill: no ad is "
                   "available for this request."),
            1);
  EXPECT_FALSE(ads().interstitial1);
  // With no first-network ad held, this one request does two things: it shows the second network's
  // ready placement and starts another first-network load, which with the one at start-up makes
  // two.
  QorvAdHandler::showPauseInterstitial();
  engine.step(1);
  ASSERT_TRUE(net().onScreen());
  EXPECT_EQ(net().onScreen()->network, "second");
  EXPECT_EQ(net().onScreen()->id, "Interstitial_Android");
  EXPECT_EQ(logged("Loading the interstitial ad1."), 2) << "the first network is asked again";
  EXPECT_EQ(logged("First ad network had no interstitial loaded."), 1);
  EXPECT_EQ(net().press("close"), "");
  engine.step(1);
  EXPECT_EQ(logged("Second ad network show complete: Interstitial_Android (completed)"), 1);
  EXPECT_EQ(net().second().placements().at("Interstitial_Android"), "loading")
      << "the second network's placement is loaded again";
}

TEST_F(AdCallsTest, InterstitialWithNeitherNetworkLoadsTheSecondNetworksPlacement) {
  net().config().format("interstitial").fill = 0;
  engine.load("Loading");
  // The id has to be emptied after the scene load, which creates the ad manager, and before the
  // consent press, which lets the networks initialise. Any later and the second network would
  // already be up.
  ads().secondNetworkGameId = "";  // the second network fails to initialise
  stepUntil([&] { return !net().consent().formShowing().empty(); });
  net().press("consent");
  // Counted from the consent press, not from initialisation: long enough for the interstitial to
  // have been requested and refused, yet short of the start-up ad, which comes 8 s after
  // initialisation and would spoil the empty-screen check below.
  engine.advance(8);
  EXPECT_FALSE(net().second().isInitialized());
  // With nothing to show on either side, the request ends in a log line and a load of the second
  // network's placement, which fails in turn because that network is not initialised.
  QorvAdHandler::showPlayButtonInterstitial();
  engine.step(1);
  EXPECT_FALSE(net().onScreen());
  EXPECT_EQ(logged("No Interstital was Loaded"), 1);
  EXPECT_EQ(logged("Second ad network failed to load Interstitial_Android"), 1);
}

TEST_F(AdCallsTest, HeldInterstitialThatCannotBeShownFallsBack) {
  net().config().expirySeconds = 30;
  startAndLoadEverything();
  ASSERT_TRUE(ads().interstitial1);
  // The ad loaded before this wait, so 31 s takes it past its 30 s lifetime. The manager still
  // holds the pointer, which is why a null check alone cannot tell a usable ad from a stale one;
  // canShowAd has to be asked too.
  engine.advance(31);
  EXPECT_FALSE(ads().interstitial1->canShowAd()) << "expired";
  QorvAdHandler::showFailureInterstitial();
  ASSERT_TRUE(net().onScreen());
  EXPECT_EQ(net().onScreen()->network, "second");
  EXPECT_EQ(logged("Loading the interstitial ad1."), 2);
}

TEST_F(AdCallsTest, RewardedNoFillWithTheSecondNetworkDownFailsAtOnceAndReloads) {
  net().config().format("rewarded").fill = 0;
  engine.load("Loading");
  ads().secondNetworkGameId = "";
  stepUntil([&] { return !net().consent().formShowing().empty(); });
  net().press("consent");
  // The first rewarded request goes out soon after initialisation, not with the ads at +7 s, so 2
  // s are enough for its no-fill answer to arrive.
  engine.advance(2);
  EXPECT_FALSE(ads().isRewardedAdLoaded);
  int success = 0, fail = 0;
  ads().ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
  EXPECT_EQ(fail, 1) << "at once, within the call";
  EXPECT_EQ(success, 0);
  EXPECT_EQ(logged("Loading the rewarded ad."), 2) << "a reload starts";
}

TEST_F(AdCallsTest, SecondNetworkRewardedCountsAsEarnedEvenWhenSkipped) {
  net().config().format("rewarded").fill = 0;
  startAndLoadEverything();
  int success = 0, fail = 0;
  ads().ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
  engine.step(1);
  ASSERT_TRUE(net().onScreen());
  EXPECT_EQ(net().onScreen()->id, "Rewarded_Android");
  engine.advance(1);
  // A skip on this network still ends in a show-complete report, marked "skipped", and the manager
  // runs the success action for it. The same skip on the first network's video runs neither
  // action.
  EXPECT_EQ(net().press("skip"), "");
  engine.step(1);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(fail, 0);
  EXPECT_EQ(logged("Second ad network show complete: Rewarded_Android (skipped)"), 1);

  // A failed show of the second network's rewarded placement runs neither action.
  engine.advance(1);
  // The first network still has no fill, so the request goes to the second again, whose own
  // settings are found under the "second." prefix. The counters carry over from above: 1 and 0
  // mean this show added nothing.
  net().config().format("second.rewarded").failure = AdFailure::ShowFailure;
  ads().ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
  engine.step(1);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(fail, 0);
  EXPECT_EQ(logged("Second ad network show failed for Rewarded_Android"), 1);
}

TEST_F(AdCallsTest, FirstNetworkRewardedRunsSuccessOnlyWhenEarned) {
  startAndLoadEverything();
  ASSERT_TRUE(ads().isRewardedAdLoaded);
  int success = 0, fail = 0;
  ads().ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
  engine.step(1);
  EXPECT_EQ(logged("Adcall Show Rewarded Video Called"), 1);
  watchRewardedToTheEnd();
  EXPECT_EQ(success, 1);
  EXPECT_EQ(logged("Rewarded Ad Reward Given"), 1);
  EXPECT_EQ(logged("Rewarded ad full screen content closed."), 1);
  engine.advance(1);  // the reload has answered
  // The counters are not reset between the two videos, so success staying at 1 shows that the
  // skipped one earned nothing, and fail staying at 0 that a skip is not reported as a failure
  // either.
  ads().ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
  engine.advance(1);
  EXPECT_EQ(net().press("skip"), "");  // closed before the reward: neither action
  engine.step(2);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(fail, 0);
}

TEST_F(AdCallsTest, RewardedRightAfterACloseWhileTheReloadIsUnderWayRunsNeither) {
  // Slows each rewarded load to 2 s. Start-up waits long enough for the first one, but the reload
  // after the close is still unanswered when the next request is made a frame later.
  net().config().format("rewarded").latency = 2;
  startAndLoadEverything();
  int success = 0, fail = 0;
  ads().ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
  engine.step(1);
  watchRewardedToTheEnd();
  ASSERT_EQ(success, 1);
  EXPECT_TRUE(ads().isRewardedAdLoaded) << "the flag keeps its value during the reload";
  EXPECT_FALSE(ads().rewardedAd);
  // The stale flag sends the request down the first network's path, so the second network is not
  // tried; no ad is held there, and the call ends in its exception line. A caller in this window
  // hears nothing back from either action.
  ads().ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
  EXPECT_EQ(logged("No rewarded ad is held: a reload is under way."), 1);
  EXPECT_EQ(logged("Inside Show Rewarded Exception"), 1);
  engine.step(2);
  EXPECT_FALSE(net().onScreen());
  EXPECT_EQ(success, 1);
  EXPECT_EQ(fail, 0);
}

TEST_F(AdCallsTest, InterstitialThatFailsToShowIsDroppedFallsBackAndIsReloaded) {
  net().config().format("interstitial").failure = AdFailure::ShowFailure;  // loads, never shows
  startAndLoadEverything();
  // Three rounds show that a failure leaves the manager able to serve the next request. In round 0
  // there is 1 failure line and 2 loads (start-up and replacement); in round 2 there are 3
  // failures and 4 loads.
  for (int request = 0; request < 3; ++request) {
    SCOPED_TRACE(request);
    ASSERT_TRUE(ads().interstitial1 && ads().interstitial1->canShowAd());
    // Keeps a reference of the test's own, because the manager drops the ad when the show fails
    // and its final state could not be read otherwise.
    auto failing = ads().interstitial1;
    QorvAdHandler::showFailureInterstitial();
    engine.step(2);
    EXPECT_EQ(failing->state(), "destroyed");
    EXPECT_EQ(logged("Interstitial ad1 failed to open full screen content with error : The ad "
                     "failed to show full screen content."),
              request + 1);
    ASSERT_TRUE(net().onScreen()) << "the second network's ready interstitial instead";
    EXPECT_EQ(net().onScreen()->network, "second");
    EXPECT_EQ(logged("Loading the interstitial ad1."), request + 2) << "and a new one loads";
    EXPECT_EQ(net().press("close"), "");
    // Gives the replacement time to load; the next round starts by asserting that it can be shown.
    engine.advance(0.5);
  }
}

TEST_F(AdCallsTest, AFullScreenRequestUnderAnotherIsRefusedWithALogLine) {
  startAndLoadEverything();
  QorvAdHandler::showFailureInterstitial();
  ASSERT_TRUE(net().onScreen());
  int success = 0, fail = 0;
  // All three kinds of full-screen request are made under the open interstitial, and each must
  // leave one refusal line. The rewarded one also has a caller waiting, so it answers through the
  // fail action.
  ads().ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
  QorvAdHandler::showPauseInterstitial();
  ads().ShowAppOpenAd();
  engine.step(2);
  EXPECT_EQ(logged("Rewarded video request refused: the first ad network's interstitial is on "
                   "screen."),
            1);
  EXPECT_EQ(logged("Interstitial request refused"), 1);
  EXPECT_EQ(logged("App open ad request refused"), 1);
  EXPECT_EQ(fail, 1) << "the game hears at once that no video comes";
  EXPECT_EQ(net().onScreen()->format, AdFormat::Interstitial);
  EXPECT_TRUE(ads().rewardedAd->canShowAd()) << "the refused video is kept for later";
  EXPECT_EQ(net().press("close"), "");
  engine.step(1);
  // The same request now succeeds without a new load, since the refusal left the loaded video
  // untouched.
  ads().ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
  ASSERT_TRUE(net().onScreen());
  EXPECT_EQ(net().onScreen()->format, AdFormat::Rewarded);
}

// Two-second frames: the rewarded video's default lifetime (an hour) passes in 1,800 frames.
class AdCallsOverAnHour : public AdCallsTest {
 protected:
  // The frame time has to be given here: the engine is built in the fixture's constructor, before
  // SetUp runs.
  AdCallsOverAnHour() : AdCallsTest({.frameTime = 2.0f}) {}

  // Lets the loaded video expire, then asks for one as the level skip does.
  void askForAnExpiredVideo(bool secondNetworkUp) {
    // Both branches end with a free screen and a loaded video. The second spells out the start-up
    // steps itself, because the id must be emptied between the scene load and the consent press,
    // which startOnline does in one go.
    if (secondNetworkUp) {
      startAndLoadEverything();
    } else {
      engine.load("Loading");
      ads().secondNetworkGameId = "";  // the second network never starts
      stepUntil([&] { return !net().consent().formShowing().empty(); });
      net().press("consent");
      stepUntil([&] { return net().onScreen().has_value(); });
      EXPECT_EQ(net().press("close"), "") << "the app-open ad";
    }
    // A failed ASSERT leaves this helper only; the calling test goes on with its own checks.
    ASSERT_TRUE(ads().rewardedAd && ads().rewardedAd->canShowAd());
    expiring = ads().rewardedAd;
    // The video loaded before this wait began, so waiting exactly one lifetime is enough to put it
    // past its end.
    engine.advance(net().config().expirySeconds);
    EXPECT_EQ(expiring->state(), "expired");
    // No frame is stepped before the checks that follow, so the expired video must be dropped and
    // destroyed within the call.
    ads().ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
    EXPECT_EQ(logged("Rewarded ad is expired: dropped."), 1);
    EXPECT_EQ(expiring->state(), "destroyed");
  }
  void expectAFreshVideoLoaded() {
    engine.step(2);
    ASSERT_TRUE(ads().rewardedAd) << "a new first-network video has loaded";
    // The comparison is reliable because `expiring` still holds the old ad: its address cannot
    // have been reused for the new one.
    EXPECT_NE(ads().rewardedAd, expiring);
    EXPECT_TRUE(ads().rewardedAd->canShowAd());
    EXPECT_TRUE(ads().isRewardedAdLoaded);
  }
  std::shared_ptr<engine::sdk::FullScreenAd> expiring;
  // Members, not locals of the helper: the callbacks may run frames after askForAnExpiredVideo has
  // returned, as the second network's success does.
  int success = 0, fail = 0;
};

TEST_F(AdCallsOverAnHour, AnExpiredVideoFallsBackToTheSecondNetworksAndIsReloaded) {
  askForAnExpiredVideo(true);
  ASSERT_TRUE(net().onScreen()) << "the second network's ready video plays instead";
  EXPECT_EQ(net().onScreen()->network, "second");
  engine.advance(net().config().videoSeconds + 1);
  EXPECT_EQ(net().press("close"), "");
  engine.step(1);
  EXPECT_EQ(success, 1);
  expectAFreshVideoLoaded();
}

TEST_F(AdCallsOverAnHour, AnExpiredVideoWithNoSecondNetworkFailsAtOnceAndIsReloaded) {
  askForAnExpiredVideo(false);
  EXPECT_FALSE(net().onScreen());
  EXPECT_EQ(fail, 1);
  expectAFreshVideoLoaded();
}

TEST_F(AdCallsTest, MediumRectangleBeforeItHasLoadedDoesNothingAndIsHiddenWhenItLoads) {
  const double t = startOnline();
  QorvAdHandler::showMREC();  // before +7 s: lost
  // At +7.1 s the view has been created but its load is unanswered, the state between "no view
  // yet" and "loaded" that the next request needs.
  engine.advance(t + 7.1 - now());
  ASSERT_TRUE(ads().BigBannerView);
  EXPECT_EQ(ads().BigBannerView->state(), "loading");
  QorvAdHandler::showMREC();  // still loading: lost too
  engine.advance(0.5);
  EXPECT_TRUE(ads().isBigBannerLoaded);
  EXPECT_EQ(logged("Big Banner Ad Loaded"), 1);
  EXPECT_EQ(ads().BigBannerView->state(), "hidden");
  EXPECT_EQ(ads().BigBannerView->position(), engine::sdk::AdPosition::BottomLeft);
  QorvAdHandler::showMREC();
  EXPECT_TRUE(ads().BigBannerView->visible());
  QorvAdHandler::hideMREC();
  EXPECT_FALSE(ads().BigBannerView->visible());
  // Banner 1 is on screen from its load on and goes only with hideBanner.
  ASSERT_TRUE(ads().bannerView1);
  EXPECT_TRUE(ads().bannerView1->visible());
  auto earlier = ads().bannerView1;
  ads().ShowBanner();  // a new banner 1; the one held before is not destroyed first
  engine.advance(0.5);
  EXPECT_NE(ads().bannerView1, earlier);
  // Gives up the test's own reference first, so that it cannot be what keeps the earlier banner in
  // the count. The three are the medium rectangle, the earlier banner 1 and the new one.
  earlier.reset();
  EXPECT_EQ(net().banners().size(), 3u) << "the earlier banner stays on screen";
  QorvAdHandler::hideBanner();
  EXPECT_TRUE(ads().bannerView1->destroyed());
  EXPECT_EQ(net().banners().size(), 2u) << "only the held banner goes";
}

TEST_F(AdCallsTest, AppOpenNotReadyLogsAndLoadsAnotherAndShowsNothing) {
  net().config().format("appOpen").failure = AdFailure::NoFill;
  const double t = startOnline();
  // Just after the show attempt at +8 s: the failed first load has caused the "not ready" line and
  // a second load, whose own failure has not arrived yet, so the failure line still counts 1.
  engine.advance(t + 8.1 - now());
  EXPECT_EQ(logged("app open ad failed to load an ad with error : No fill"), 1);
  EXPECT_EQ(logged("App open ad is not ready yet."), 1);
  EXPECT_EQ(logged("Loading the app open ad."), 2);
  EXPECT_FALSE(net().onScreen());
  // The start-up sequence must reach the menu even though no ad was shown or closed.
  engine.advance(2);
  EXPECT_EQ(engine->scenes().lastRequest(), "MainMenu");
}

TEST_F(AdCallsTest, AppOpenShowFailureIsLogged) {
  net().config().format("appOpen").failure = AdFailure::ShowFailure;
  const double t = startOnline();
  engine.advance(t + 8.2 - now());
  EXPECT_EQ(logged("App open ad failed to open full screen content with error : The ad failed "
                   "to show full screen content."),
            1);
}

TEST_F(AdCallsTest, AdRequestsNeverHoldUpASceneChange) {
  startAndLoadEverything();
  engine->settings().setInt(GameConstants::unlockedLevels, 6);
  QorvAdHandler::showPlayButtonInterstitial();
  // Requested in the same frame as the ad. A single step must be enough to change the scene, so
  // the load cannot be waiting for the ad to close.
  engine->scenes().requestLoad("Loading");
  engine.step(1);
  EXPECT_EQ(engine->scenes().activeScene(), "Loading");
  EXPECT_TRUE(net().onScreen()) << "the ad stays up across the load";
  EXPECT_EQ(engine->settings().getInt(GameConstants::unlockedLevels, 0), 6);
  EXPECT_TRUE(AdCalls::instance);
}

TEST_F(AdCallsTest, InterfaceToolsReportTheirResults) {
  engine.load("Loading");
  ads().OpenAdInspector();  // before initialisation
  engine.step(2);
  EXPECT_EQ(logged("Ad Inspector failed to open with error: "), 1);
  ads().OpenPrivacyOptions();  // no choice yet
  engine.step(2);
  EXPECT_EQ(logged("Failed to show consent privacy form with error: "), 1);
  stepUntil([&] { return !net().consent().formShowing().empty(); });
  net().press("consent");
  stepUntil([&] { return AdCalls::_isInitialized == true; });
  // The same two calls as before, now after initialisation and a consent choice, so both take
  // their success path.
  ads().OpenAdInspector();
  ads().OpenPrivacyOptions();
  engine.step(2);
  EXPECT_EQ(logged("Ad Inspector opened successfully."), 1);
  EXPECT_EQ(net().consent().formShowing(), "privacyOptions");
  // The success line for the privacy form is checked after the form has been answered, not when it
  // appears.
  net().press("decline");
  engine.step(2);
  EXPECT_EQ(logged("Privacy form opened successfully."), 1);
}

}  // namespace

namespace {

// Uses no fixture, so it clears the process-wide records itself; entries left by earlier tests
// would otherwise be counted in.
TEST(AdRecordsTest, TheKeptRequestsAndCallsStayBounded) {
  QorvAdHandler::clearRequests();
  Analytics::clearCalls();
  // The 1000 rounds have to exceed both limits for the size checks to mean anything. The last
  // value, 999, must survive at the back, which shows that the oldest entries are the ones
  // dropped.
  for (int i = 0; i < 1000; ++i) {
    QorvAdHandler::showBanner();
    Analytics::LogEvent("Bound", "Check", static_cast<float>(i));
  }
  EXPECT_EQ(QorvAdHandler::requests().size(), QorvAdHandler::kKeptRequests);
  EXPECT_EQ(Analytics::calls().size(), Analytics::kKeptCalls);
  EXPECT_EQ(Analytics::calls().back().text, "Bound:Check:999") << "the newest are kept";
}

}  // namespace
