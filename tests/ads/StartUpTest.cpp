// The start scene: consent, initialisation, the app-open ad at +8 s and the main
// menu at +10 s; offline and failed starts that go on without ads and retry.

#include "ads/AdsFixture.h"
#include "ads/Loading.h"

namespace {

// Time is checked against t, the moment initialisation is first seen to be done. Each later wait
// is written as t + offset - now(), so the steps taken in between do not shift the checks that
// follow.
TEST_F(AdsFixture, OnlineStartWaitsForConsentThenShowsTheAppOpenAdAndLoadsTheMenu) {
  engine.load("Loading");
  stepUntil([&] { return !net().consent().formShowing().empty(); });
  engine.advance(20);  // the player takes their time: the loading screen waits
  // The 20 s spent on the form are twice the menu's 10 s wait. An empty request here shows that
  // the wait does not run while the form is unanswered.
  EXPECT_EQ(engine->scenes().lastRequest(), "");
  EXPECT_EQ(logged("First ad network: initializing."), 0);
  EXPECT_EQ(net().press("consent"), "");
  stepUntil([&] { return AdCalls::_isInitialized == true; });
  const double t = now();
  EXPECT_EQ(logged("First ad network: gathering consent."), 1);
  EXPECT_EQ(logged("First ad network consent updated: Obtained"), 1);
  engine.step(2);  // the follow-up runs on the next frame
  EXPECT_EQ(logged("Loading the rewarded ad."), 1);
  EXPECT_EQ(logged("Loading the app open ad."), 1);
  EXPECT_TRUE(net().first().raiseAdEventsOnMainThread());
  EXPECT_TRUE(net().first().pauseAppWhileFullScreen());
  EXPECT_EQ(net().first().requestConfiguration().testDeviceIds, AdCalls::TestDeviceIds);

  // The two advances stop at 6.9 s and 7.1 s after t, on either side of the 7 s at which the
  // remaining ads are requested.
  engine.advance(t + 6.9 - now());
  EXPECT_EQ(logged("Banner Ad 1 Req"), 0);
  engine.advance(0.2);
  EXPECT_EQ(logged("Loading the interstitial ad1."), 1) << "the remaining ads at +7 s";
  EXPECT_EQ(logged("Banner Ad 1 Req"), 1);
  EXPECT_EQ(logged("Big Banner Ad Req"), 1);
  EXPECT_EQ(logged("Banner Ad 2 Req"), 0) << "one banner unless TwoBanners";
  // The same bracket around 8 s: nothing on screen at 7.95 s, the app-open ad at 8.05 s. The
  // ASSERT keeps the format check from reading an ad that is not there.
  engine.advance(t + 7.95 - now());
  EXPECT_FALSE(net().onScreen());
  engine.advance(0.1);
  ASSERT_TRUE(net().onScreen());
  EXPECT_EQ(net().onScreen()->format, engine::sdk::AdFormat::AppOpen);
  EXPECT_EQ(logged("Showing app open ad."), 1);
  // The ad is left open across the 10 s mark on purpose, so the menu request at 10.05 s cannot
  // have been set off by closing it.
  engine.advance(t + 9.95 - now());
  EXPECT_EQ(engine->scenes().lastRequest(), "");
  engine.advance(0.1);
  EXPECT_EQ(engine->scenes().lastRequest(), "MainMenu") << "whether or not the ad is still up";
  // Closing the app-open ad loads the next one.
  EXPECT_EQ(net().press("close"), "");
  engine.step(2);
  EXPECT_EQ(logged("App open ad full screen content closed."), 1);
  // One load comes from start-up and one from the closing, hence 2.
  EXPECT_EQ(logged("Loading the app open ad."), 2);
}

// The start-up's times are the loading screen's and the ad manager's fields, as the start scene
// sets them by name.
TEST_F(AdsFixture, TheStartUpsTimesAreTheScenesFields) {
  engine.load("Loading");
  auto* loading = engine.world().findObjectOfType<Loading>(true);
  ASSERT_NE(loading, nullptr);
  // The new times go in before consent is given, so the waits that follow initialisation run with
  // them. The values 2, 3 and 4 keep the usual order of 7, 8 and 10: remaining ads, app-open ad,
  // menu. An empty string from set() means that the value was accepted.
  ASSERT_EQ(loading->type().field("openAdAfter")->set(*loading, engine::Json(3), nullptr), "");
  ASSERT_EQ(loading->type().field("menuAfter")->set(*loading, engine::Json(4), nullptr), "");
  ASSERT_EQ(ads().type().field("remainingAdsAfter")->set(ads(), engine::Json(2), nullptr), "");
  stepUntil([&] { return !net().consent().formShowing().empty(); });
  EXPECT_EQ(net().press("consent"), "");
  stepUntil([&] { return AdCalls::_isInitialized == true; });
  const double t = now();
  // Checks at 1.9 and 2.1 s, 2.95 and 3.05 s, and 3.95 and 4.05 s each enclose one changed time. A
  // wait that kept its default would fail the later check of its pair.
  engine.advance(t + 1.9 - now());
  EXPECT_EQ(logged("Banner Ad 1 Req"), 0);
  engine.advance(0.2);
  EXPECT_EQ(logged("Banner Ad 1 Req"), 1) << "the remaining ads at +2 s";
  engine.advance(t + 2.95 - now());
  EXPECT_FALSE(net().onScreen());
  engine.advance(0.1);
  EXPECT_TRUE(net().onScreen()) << "the app-open ad at +3 s";
  engine.advance(t + 3.95 - now());
  EXPECT_EQ(engine->scenes().lastRequest(), "");
  engine.advance(0.1);
  EXPECT_EQ(engine->scenes().lastRequest(), "MainMenu") << "the menu at +4 s";
}

TEST_F(AdsFixture, OfflineStartGoesOnWithoutAdsAndRetriesEveryFiveRealSeconds) {
  // The network has to be off before the load, because start-up already runs inside load() and
  // picks the offline path there.
  engine->app().setInternetReachable(false);
  engine.load("Loading");
  EXPECT_EQ(logged("First ad network: gathering consent."), 0) << "no consent gathering";
  engine.advance(4.9);
  EXPECT_EQ(logged("First ad network: gathering consent."), 0);
  engine.advance(0.2);
  // No answer stored: the retry, 5 s after start-up, asks for one before any ad.
  EXPECT_EQ(logged("First ad network: gathering consent."), 1);
  // Half a second lets the gathering fail while the network is still off. The next 5 s retry wait
  // follows from that failure.
  engine.advance(0.5);
  EXPECT_EQ(logged("Failed to gather consent with error: "), 1);
  // With the time scale at 0 the game clock stands still, so a second gathering can come only from
  // a wait in real time.
  engine->clock().setTimeScale(0);  // the retry waits in real time, even while paused
  engine.advance(5);
  EXPECT_EQ(logged("First ad network: gathering consent."), 2);
  engine->clock().setTimeScale(1);
  // The game clock reads about 5.6 s here, since the paused 5 s did not count. About 4.3 s more
  // reach 9.9 s, just short of the menu's 10 s.
  engine.advance(9.9 - engine->clock().time());  // the loading screen counts game time
  EXPECT_EQ(engine->scenes().lastRequest(), "");
  engine.advance(0.2);
  EXPECT_EQ(engine->scenes().lastRequest(), "MainMenu");
  EXPECT_EQ(logged("Ad request: ShowOpenAd"), 0) << "no app-open ad at start";
  EXPECT_EQ(logged("First ad network: initializing."), 0);

  // Back online: the next retry shows the consent form, and the networks start on the answer.
  engine->app().setInternetReachable(true);
  stepUntil([&] { return !net().consent().formShowing().empty(); }, 12);
  EXPECT_EQ(logged("First ad network: initializing."), 0) << "not before the answer";
  EXPECT_EQ(net().press("decline"), "");
  // Declining is an answer too: the networks initialise after it as they do after consent.
  stepUntil([&] { return AdCalls::_isInitialized == true; }, 2);
  EXPECT_TRUE(net().first().requestConfiguration().testDeviceIds.empty())
      << "the retry path sets no request configuration";
}

// Two engines run one after the other on the same data directory, so the second finds the answer
// that the first one stored.
TEST_F(AdsFixture, OfflineRetryWithAnAnswerStoredStartsTheNetworksDirectly) {
  testing_support::TempDir dir;
  {
    // The inner scope destroys the first engine before the second opens the directory, as the end
    // of one run and the start of the next would.
    testing_support::TestEngine first(dir.path());
    first.load("Loading");
    // The form takes some frames to appear, and a press before that is refused, so the loop waits
    // for it.
    while (first->subsystem<engine::sdk::AdService>()->consent().formShowing().empty())
      first.step(1);
    first->subsystem<engine::sdk::AdService>()->press("consent");
    first.step(2);
  }
  // The start-up state is static and outlives an engine. Without these resets the second run would
  // inherit that of the first.
  AdCalls::resetProcessState();
  GameConstants::reset();
  testing_support::TestEngine again(dir.path());
  again->app().setInternetReachable(false);
  // Moving the mark to the end of the log leaves the first run's lines out of the counts. Its
  // consent gathering would otherwise break the expected 0 below.
  mark = engine::log().lines().size();
  again.load("Loading");
  // The network returns after start-up has gone offline, so it is the 5 s retry that starts the
  // networks. The 5.5 s cover that wait and the network's latency.
  again->app().setInternetReachable(true);
  again.advance(5.5);
  EXPECT_EQ(logged("First ad network: gathering consent."), 0);
  EXPECT_EQ(logged("First ad network initialization complete."), 1);
}

TEST_F(AdsFixture, OnlyOneRetryWaitsAtATime) {
  engine->app().setInternetReachable(false);
  engine.load("Loading");
  EXPECT_TRUE(ads().initializedCalled);
  // The offline load has a retry waiting already. If these two extra routines waited on their own,
  // three gatherings would be logged at 5 s instead of one.
  ads().startRoutine(ads().InitializeWithTimeDelay());
  ads().startRoutine(ads().InitializeWithTimeDelay());
  engine.advance(5.1);
  EXPECT_EQ(logged("First ad network: gathering consent."), 1);
}

TEST_F(AdsFixture, ConsentFromAnEarlierRunInitialisesBeforeTheRefreshCompletes) {
  testing_support::TempDir dir;
  {
    testing_support::TestEngine first(dir.path());
    first.load("Loading");
    while (first->subsystem<engine::sdk::AdService>()->consent().formShowing().empty())
      first.step(1);
    first->subsystem<engine::sdk::AdService>()->press("consent");
    first.step(2);
  }
  AdCalls::resetProcessState();
  GameConstants::reset();
  testing_support::TestEngine again(dir.path());
  mark = engine::log().lines().size();
  // No frame is stepped between this load and the first two checks. Initialisation is therefore
  // seen to begin on the stored answer alone, with the consent refresh still open.
  again.load("Loading");
  // Asked in the first frame, before the consent refresh has answered.
  EXPECT_EQ(logged("First ad network: initializing."), 1);
  EXPECT_EQ(logged("First ad network consent updated"), 0);
  again.advance(1);
  EXPECT_EQ(logged("First ad network consent updated: Obtained"), 1);
  EXPECT_EQ(logged("First ad network: initializing."), 1) << "the second call returns at once";
  EXPECT_TRUE(again->subsystem<engine::sdk::AdService>()->consent().formShowing().empty());
}

TEST_F(AdsFixture, FailedInitialisationRetriesAndTheLoadingScreenStillEnds) {
  // The failure is set up before consent is given, as the answer is what triggers the first
  // attempt.
  net().config().initFailure = true;
  engine.load("Loading");
  // Pressing too early returns an error text and changes nothing: the form still appears
  // afterwards and takes the answer.
  EXPECT_EQ(net().press("consent"), "no consent form is showing");
  stepUntil([&] { return !net().consent().formShowing().empty(); });
  net().press("consent");
  stepUntil([&] { return logged("First ad network initialization failed.") == 1; });
  // Not started is an empty optional, which is distinct from a stored false.
  EXPECT_FALSE(AdCalls::_isInitialized.has_value()) << "back to not started";
  const double failedAt = now();
  // Cleared within the 5 s wait, so the second attempt is the one that succeeds.
  net().config().initFailure = false;
  stepUntil([&] { return AdCalls::_isInitialized == true; }, 6);
  EXPECT_NEAR(now() - failedAt, 5.2, 0.1) << "5 s wait, then the network's own latency";
  // Told to go on without the ad when the first attempt failed; the menu follows 10 s after.
  engine.advance(failedAt + 10.1 - now());
  // The retry succeeded about 5.2 s after the failure. A menu wait restarted by it would end near
  // 15.2 s, so a request by 10.1 s shows that the count runs from the first failure.
  EXPECT_EQ(engine->scenes().lastRequest(), "MainMenu");
}

TEST_F(AdsFixture, DeclinedOrUngatherableConsentStillLeadsToTheMenu) {
  engine.load("Loading");
  // Switched off after the load, so start-up has already taken the online path. What fails here is
  // the consent refresh, not the reachability check that the offline tests cover.
  engine->app().setInternetReachable(false);  // the consent refresh cannot reach its service
  engine.advance(1);
  EXPECT_EQ(logged("Failed to gather consent with error: Consent information could not be "
                   "updated: the network is unreachable."),
            1);
  EXPECT_EQ(logged("First ad network: initializing."), 0);
  // The refresh failed within the first second, so 11 s in all are enough for the 10 s menu wait.
  engine.advance(10);
  EXPECT_EQ(engine->scenes().lastRequest(), "MainMenu");
}

TEST_F(AdsFixture, UnitIdsComeFromTheSettingsUnlessTestModeUsesTheNetworksTestIds) {
  engine.load("Loading");  // the scene leaves the ids to the settings
  EXPECT_EQ(ads().primaryInterstitialId, "skyguard/interstitial");
  EXPECT_EQ(ads().secondNetworkGameId, engine->config().get("secondNetworkGameId"));
}

TEST_F(AdsFixture, TestModeReplacesEveryUnitIdBeforeAnyRequest) {
  engine.load("AdsTestMode");
  using engine::sdk::AdFormat;
  using engine::sdk::UnitAdNetwork;
  AdCalls& m = ads();
  // The ids are compared right after the load, before any consent, so no request can have gone out
  // with another id. Both banners and the big banner share the one id of the Banner format.
  EXPECT_EQ(m.primaryInterstitialId, UnitAdNetwork::testUnitId(AdFormat::Interstitial));
  EXPECT_EQ(m.primaryBannerId1, UnitAdNetwork::testUnitId(AdFormat::Banner));
  EXPECT_EQ(m.primaryBannerId2, m.primaryBannerId1);
  EXPECT_EQ(m.primaryBigBannerId, m.primaryBannerId1);
  EXPECT_EQ(m.primaryRewardedId, UnitAdNetwork::testUnitId(AdFormat::Rewarded));
  EXPECT_EQ(m.primaryAppOpenId, UnitAdNetwork::testUnitId(AdFormat::AppOpen));
  stepUntil([&] { return !net().consent().formShowing().empty(); });
  net().press("consent");
  stepUntil([&] { return net().second().isInitialized(); });
  EXPECT_TRUE(net().second().testMode());
  // Half a second past the 7 s at which the remaining ads are requested.
  engine.advance(7.5);
  // Two adaptive banners with their positions, and the medium rectangle, all on the test id.
  const auto banners = net().state()["first"]["banners"];
  // The size is asserted first because the checks below index the list. Its order is first banner,
  // medium rectangle, second banner.
  ASSERT_EQ(banners.size(), 3u);
  EXPECT_EQ(banners[0]["size"], "adaptiveFullWidth");
  EXPECT_EQ(banners[0]["position"], "top");
  EXPECT_EQ(banners[1]["size"], "mediumRectangle");
  EXPECT_EQ(banners[2]["position"], "bottomRight");
  for (auto& b : banners) EXPECT_EQ(b["unit"], UnitAdNetwork::testUnitId(AdFormat::Banner));
}

TEST_F(AdsFixture, TheManagerIsOneInstanceThatOutlivesSceneLoads) {
  startOnline();
  AdCalls* first = AdCalls::instance.get();
  engine.load("Loading");  // the start scene again brings a second manager, which removes itself
  // One frame passes before counting, so that the second manager has removed itself.
  engine.step(1);
  EXPECT_EQ(AdCalls::instance.get(), first);
  int managers = 0;
  engine.world().forEach([&](engine::SceneObject& o) {
    managers += o.getComponent<AdCalls>() != nullptr;
    return true;
  });
  EXPECT_EQ(managers, 1);
  // The single gathering is the one from startOnline().
  EXPECT_EQ(logged("First ad network: gathering consent."), 1) << "no second start-up";
}

}  // namespace
