// The simulated ad networks on their own: configuration, latency and fill,
// failures, event delivery on the worker or the main thread, consent, the
// second network's placements and show results, and the player's presses.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <tuple>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdService.h"
#include "support/TestEngine.h"

namespace {

using namespace engine::sdk;
using nlohmann::json;

// GoogleTest builds a new fixture object for each test, so configuration, consent and loaded ads
// start fresh every time. Tests change the settings through ads().config(), make requests, then
// move time with engine.advance or engine.step before they look at the result.
class AdNetworksTest : public ::testing::Test {
 protected:
  AdService& ads() { return *engine->subsystem<AdService>(); }
  // Loads a full-screen ad on the first network; the result lands in `ad` / `error`.
  void load(AdFormat format) {
    // Clearing both results first gives three readable outcomes afterwards: ad set means the load
    // filled, error set means it failed, and neither set means no answer has come yet.
    ad.reset();
    error.reset();
    // The callback writes the fixture's fields without a lock. Tests that use this helper
    // therefore call setRaiseAdEventsOnMainThread(true) first; otherwise the answer would arrive
    // on the worker thread while the test reads the same fields.
    ads().first().load(format, "unit", {},
                       [this](std::shared_ptr<FullScreenAd> a, const AdError* e) {
                         ad = a;
                         // The error is copied out of the pointer so that the test can still read
                         // it after the callback has returned.
                         if (e) error = *e;
                       });
  }
  testing_support::TestEngine engine;
  // Members are destroyed in reverse order, so this reference is released before the engine goes
  // away. Keep it declared after engine.
  std::shared_ptr<FullScreenAd> ad;
  std::optional<AdError> error;
};

TEST_F(AdNetworksTest, ConfigurationIsAllOrNothingAndNamesTheBadField) {
  AdSimConfig c;
  // An empty string from apply means the document was accepted; anything else is the message for
  // the person who wrote it. One document can mix settings for a single format with top-level
  // ones.
  EXPECT_EQ(c.apply(json{{"formats", {{"rewarded", {{"fill", 0.25}, {"failure", "noFill"}}}}},
                         {"latency", 2}}),
            "");
  EXPECT_EQ(c.format("rewarded").fill, 0.25);
  EXPECT_EQ(c.format("rewarded").failure, AdFailure::NoFill);
  // The top-level latency reaches formats that the document does not list: banner is not named
  // under "formats", yet its latency becomes 2.
  EXPECT_EQ(c.format("banner").latency, 2);
  // Each pair holds a bad document and a part of the message it must produce. The one with
  // "colour" also carries a valid latency of 1, which must not stick: c keeps the 2 set above.
  const std::pair<json, std::string> bad[] = {
      {json{{"fill", 1.5}}, "\"fill\" must be a number from 0 to 1"},
      {json{{"formats", {{"poster", {{"fill", 1}}}}}}, "unknown format \"poster\""},
      {json{{"formats", {{"mrec", {{"failure", "gone"}}}}}}, "formats.mrec.failure"},
      {json{{"initFailure", 1}}, "\"initFailure\" must be true or false"},
      {json{{"videoSeconds", 0}}, "\"videoSeconds\" must be above 0"},
      {json{{"placements", {{"", "rewarded"}}}},
       "a placement id in \"placements\" must not be empty"},
      {json{{"latency", 1}, {"colour", "red"}}, "unknown field \"colour\""},
      {json::array(), "must be a JSON object"}};
  for (auto& [j, message] : bad) {
    // The copy is taken before apply, and the two are compared through toJson, so a field that was
    // changed before the error turned up would show as a difference.
    AdSimConfig before = c;
    EXPECT_NE(c.apply(j).find(message), std::string::npos) << j.dump();
    EXPECT_EQ(c.toJson(), before.toJson()) << "unchanged after " << j.dump();
  }
}

TEST_F(AdNetworksTest, LoadAnswersAfterItsLatencyWithAnAdOrTheConfiguredFailure) {
  ads().first().setRaiseAdEventsOnMainThread(true);
  ads().config().format("interstitial").latency = 1.0;
  load(AdFormat::Interstitial);
  engine.advance(0.9);
  EXPECT_FALSE(ad || error) << "still loading";
  engine.advance(0.2);
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->canShowAd());

  // The flag says whether the load itself still delivers an ad. ShowFailure has to stay last,
  // because the code after the loop shows the ad left behind by the final pass.
  const std::pair<AdFailure, bool> cases[] = {{AdFailure::NoFill, false},
                                              {AdFailure::NetworkError, false},
                                              {AdFailure::InternalError, false},
                                              {AdFailure::ShowFailure, true}};
  for (auto [failure, loads] : cases) {
    ads().config().format("interstitial").failure = failure;
    load(AdFormat::Interstitial);
    // The latency of 1.0 set earlier still applies, so 1.1 seconds is just enough for the answer
    // to arrive.
    engine.advance(1.1);
    EXPECT_EQ(static_cast<bool>(ad), loads) << failureName(failure);
    if (!loads) {
      ASSERT_TRUE(error);
      EXPECT_EQ(error->kind, failure);
    }
  }
  // A load that filled under showFailure fails when shown.
  std::optional<AdError> showError;
  // The handler is attached before show, so the failure cannot arrive unheard; the step that
  // follows gives the event a chance to be delivered.
  ad->onAdFullScreenContentFailed = [&](const AdError& e) { showError = e; };
  ad->show();
  engine.step(1);
  ASSERT_TRUE(showError);
  EXPECT_FALSE(ads().onScreen());

  // Assigning a default value drops both the ShowFailure setting and the latency of 1.0. The
  // shorter wait of 0.5 seconds is then enough, and the NetworkError can come from the lost
  // connection alone.
  ads().config().format("interstitial") = {};
  engine->app().setInternetReachable(false);
  load(AdFormat::Interstitial);
  engine.advance(0.5);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, AdFailure::NetworkError) << "unreachable";
}

TEST_F(AdNetworksTest, FillRateIsTheShareOfRequestsThatGetAnAd) {
  ads().first().setRaiseAdEventsOnMainThread(true);
  // With a fill of 0.3, 200 requests should give about 60 ads. For independent draws the standard
  // deviation is about 6.5, so the bounds of 35 and 85 lie almost four deviations away and a
  // chance failure is very unlikely.
  ads().config().format("rewarded").fill = 0.3;
  int filled = 0;
  for (int i = 0; i < 200; ++i)
    ads().first().load(
        AdFormat::Rewarded, "u", {},
        [&](std::shared_ptr<FullScreenAd> a, const AdError*) { filled += a != nullptr; });
  engine.advance(0.5);
  EXPECT_GT(filled, 35);
  EXPECT_LT(filled, 85);
}

TEST_F(AdNetworksTest, EventsComeFromTheWorkerUnlessTheMainThreadIsAskedFor) {
  for (bool mainThread : {false, true}) {
    ads().first().setRaiseAdEventsOnMainThread(mainThread);
    // The callback stores the thread id first and sets this flag second. Once the test reads true
    // from the atomic, the plain id written before it is visible too, so the order of those two
    // lines matters.
    std::atomic<bool> answered = false;
    std::thread::id on;
    ads().first().load(AdFormat::Interstitial, "u", {},
                       [&](std::shared_ptr<FullScreenAd>, const AdError*) {
                         on = std::this_thread::get_id();
                         answered = true;
                       });
    engine.advance(0.5);
    // In the worker case the callback runs on another thread and may lag behind advance. Draining
    // comes before the check so that the flag is not read too early, and before the locals
    // captured by reference go out of scope.
    ads().worker().drain();
    ASSERT_TRUE(answered);
    if (mainThread)
      EXPECT_EQ(on, std::this_thread::get_id());
    else
      EXPECT_EQ(on, ads().worker().threadId());
  }
}

TEST_F(AdNetworksTest, InitialisationReportsAStatusOrNothing) {
  ads().first().setRaiseAdEventsOnMainThread(true);
  int calls = 0;
  bool gotStatus = false;
  // A null status means that initialisation failed. The counter shows that the failure is reported
  // exactly once instead of being dropped or repeated.
  auto done = [&](const InitStatus* s) {
    ++calls;
    gotStatus = s != nullptr;
  };
  ads().config().initFailure = true;
  ads().first().initialize(done);
  engine.advance(0.5);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(gotStatus);
  ads().config().initFailure = false;
  // The same network is initialised again after its failure, which shows that a failed attempt
  // does not block a later one.
  ads().first().initialize(done);
  engine.advance(0.5);
  EXPECT_TRUE(gotStatus);
  EXPECT_TRUE(ads().first().initialized());
}

TEST_F(AdNetworksTest, RewardedVideoPaysAtTheEndOfItsCountdownAndCanBeSkippedBefore) {
  ads().first().setRaiseAdEventsOnMainThread(true);
  ads().config().videoSeconds = 3;
  // The first pass watches the video to its end, the second skips it part way. Both must end with
  // one close event, but only the first pays a reward.
  for (bool skip : {false, true}) {
    load(AdFormat::Rewarded);
    engine.advance(0.5);
    ASSERT_TRUE(ad);
    int rewards = 0, closes = 0;
    ad->onAdFullScreenContentClosed = [&] { ++closes; };
    ad->show([&](const Reward&) { ++rewards; });
    engine.step(1);
    ASSERT_TRUE(ads().onScreen());
    // press returns an empty string when it is accepted and a reason when it is refused, so
    // EXPECT_NE here means the press was turned down.
    EXPECT_NE(ads().press("close"), "") << "no close while the video plays";
    if (skip) {
      // One second into a three-second video the countdown is still running, so skip is accepted
      // and no reward is paid. The skip also closes the ad, which is why this branch has no
      // separate close press.
      engine.advance(1);
      EXPECT_EQ(ads().press("skip"), "");
    } else {
      // 3.1 seconds carries the video just past its 3. The reward is already counted here, before
      // the close, so it depends on the countdown and not on the player leaving the ad.
      engine.advance(3.1);
      EXPECT_EQ(rewards, 1);
      EXPECT_NE(ads().press("skip"), "") << "nothing to skip once it has ended";
      EXPECT_EQ(ads().press("close"), "");
    }
    engine.step(1);
    EXPECT_EQ(rewards, skip ? 0 : 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ad->canShowAd()) << "shown once";
  }
}

TEST_F(AdNetworksTest, OneFullScreenAdAtATimeAndAnAdExpires) {
  ads().first().setRaiseAdEventsOnMainThread(true);
  load(AdFormat::Interstitial);
  engine.advance(0.5);
  // The next load resets ad, so this separate reference is what keeps the first ad alive and
  // reachable.
  auto first = ad;
  load(AdFormat::AppOpen);
  engine.advance(0.5);
  auto second = ad;
  first->show();
  std::string failed;
  second->onAdFullScreenContentFailed = [&](const AdError& e) { failed = e.message; };
  // Both shows are made before the engine steps. The later one loses with an error through its own
  // handler, and the interstitial stays on screen.
  second->show();
  engine.step(1);
  EXPECT_EQ(failed, "Another ad is showing.");
  EXPECT_EQ(ads().onScreen()->format, AdFormat::Interstitial);
  EXPECT_EQ(ads().press("close"), "");

  ads().config().expirySeconds = 10;
  load(AdFormat::Interstitial);
  engine.advance(0.5);
  EXPECT_TRUE(ad->canShowAd());
  // The ad was ready a moment ago; ten more seconds reach the expiry of 10. It expires without
  // being shown, and its state then says so.
  engine.advance(10);
  EXPECT_FALSE(ad->canShowAd());
  EXPECT_EQ(ad->state(), "expired");
}

TEST_F(AdNetworksTest, BannersShowThemselvesOnceLoadedAndKeepTheirPlace) {
  ads().first().setRaiseAdEventsOnMainThread(true);
  auto top = ads().first().createBanner("b1", BannerSize::AdaptiveFullWidth, AdPosition::Top);
  auto big = ads().first().createBanner("m", BannerSize::MediumRectangle, AdPosition::BottomLeft);
  int loaded = 0;
  big->onBannerAdLoaded = [&] { ++loaded; };
  top->load({});
  big->load({});
  EXPECT_EQ(top->state(), "loading");
  EXPECT_FALSE(top->visible());
  engine.advance(0.5);
  // No show call was made: the finished load alone made the banner visible.
  EXPECT_TRUE(top->visible());
  EXPECT_EQ(loaded, 1);
  big->hide();
  EXPECT_EQ(big->state(), "hidden");
  const json state = ads().state()["first"]["banners"];
  // The hidden banner is still listed, so hiding differs from destroying. This is an ASSERT
  // because the lines below index both entries.
  ASSERT_EQ(state.size(), 2u);
  EXPECT_EQ(state[0]["position"], "top");
  EXPECT_EQ(state[0]["size"], "adaptiveFullWidth");
  EXPECT_EQ(state[1]["position"], "bottomLeft");
  top->destroy();
  // destroy takes the banner off the service's list at once, even though top still holds a
  // reference to it.
  EXPECT_EQ(ads().banners().size(), 1u);
}

TEST_F(AdNetworksTest, TestUnitIdsBelongToTheNetwork) {
  // Banners and medium rectangles share one test id, while interstitial and rewarded ads must have
  // different ones.
  EXPECT_EQ(UnitAdNetwork::testUnitId(AdFormat::MediumRectangle),
            UnitAdNetwork::testUnitId(AdFormat::Banner));
  EXPECT_NE(UnitAdNetwork::testUnitId(AdFormat::Interstitial),
            UnitAdNetwork::testUnitId(AdFormat::Rewarded));
}

// --- consent -------------------------------------------------------------------------

TEST(ConsentTest, FormWaitsForTheAnswerWhichIsStoredForTheNextRun) {
  // Both engines use this folder, which is how the second finds what the first stored. The inner
  // block ends the first run before the second starts.
  testing_support::TempDir dir;
  {
    testing_support::TestEngine engine(dir.path());
    ConsentManager& consent = engine->subsystem<AdService>()->consent();
    EXPECT_FALSE(consent.canRequestAds());
    int done = 0;
    consent.gatherConsent({}, [&](const std::string* error) {
      EXPECT_EQ(error, nullptr);
      ++done;
    });
    engine.advance(2);
    EXPECT_EQ(consent.formShowing(), "consent");
    EXPECT_EQ(consent.status(), ConsentStatus::Required);
    // Two seconds are enough for the form to appear, but the completion callback is held back
    // until the player presses a button.
    EXPECT_EQ(done, 0) << "waits for the player";
    EXPECT_EQ(engine->subsystem<AdService>()->press("decline"), "");
    engine.step(1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(consent.canRequestAds()) << "non-personalised ads after a decline";
    // Declining is stored as an answer in its own right, so the next run neither asks again nor
    // blocks requests.
    EXPECT_EQ(consent.storedChoice(), false);
  }
  testing_support::TestEngine engine(dir.path());
  ConsentManager& consent = engine->subsystem<AdService>()->consent();
  EXPECT_TRUE(consent.canRequestAds()) << "stored from the earlier run";
  EXPECT_EQ(consent.storedChoice(), false);
  consent.gatherConsent({}, nullptr);
  engine.advance(1);
  EXPECT_EQ(consent.formShowing(), "") << "no form once answered";
  // The privacy options form lets the player change the choice.
  bool opened = false;
  // The form opens although a choice is already stored, and the answer given here replaces it:
  // false before, true after.
  consent.showPrivacyOptionsForm([&](const std::string* e) { opened = e == nullptr; });
  engine.step(2);
  EXPECT_EQ(consent.formShowing(), "privacyOptions");
  EXPECT_EQ(engine->subsystem<AdService>()->press("consent"), "");
  engine.step(1);
  EXPECT_TRUE(opened);
  EXPECT_EQ(consent.storedChoice(), true);
}

TEST(ConsentTest, UnreachableNetworkReportsAnErrorAndAnUnreadableStoreAsksAgain) {
  // The temporary stream is closed at the end of the statement, so the broken text is on disk
  // before the engine starts.
  testing_support::TempDir dir;
  { std::ofstream(dir.path() / "consent.json") << "{broken"; }
  testing_support::TestEngine engine(dir.path());
  ConsentManager& consent = engine->subsystem<AdService>()->consent();
  EXPECT_FALSE(consent.canRequestAds());
  engine->app().setInternetReachable(false);
  std::string error;
  // The text "none" tells a callback without an error apart from a callback that never ran, which
  // would leave the string empty.
  consent.gatherConsent({}, [&](const std::string* e) { error = e ? *e : "none"; });
  engine.advance(1);
  EXPECT_NE(error.find("unreachable"), std::string::npos);
  EXPECT_FALSE(consent.canRequestAds());
}

// --- the second network ------------------------------------------------------------------

struct Recorder : PlacementListener {
  // Each callback adds one short line, so a test can compare the whole sequence at once and
  // catches missing, extra and reordered events. The last argument of the failure callbacks is
  // left out, which keeps their wording out of the comparison.
  std::vector<std::string> heard;
  void onInitializationComplete() override { heard.push_back("init"); }
  void onInitializationFailed(const std::string& e, const std::string&) override {
    heard.push_back("initFailed:" + e);
  }
  void onAdLoaded(const std::string& p) override { heard.push_back("loaded:" + p); }
  void onAdFailedToLoad(const std::string& p, const std::string& e, const std::string&) override {
    heard.push_back("loadFailed:" + p + ":" + e);
  }
  void onShowFailure(const std::string& p, const std::string& e, const std::string&) override {
    heard.push_back("showFailed:" + p + ":" + e);
  }
  void onShowStart(const std::string& p) override { heard.push_back("start:" + p); }
  void onShowClick(const std::string& p) override { heard.push_back("click:" + p); }
  void onShowComplete(const std::string& p, ShowCompletion c) override {
    heard.push_back("complete:" + p + ":" + completionName(c));
  }
};

TEST_F(AdNetworksTest, PlacementsLoadAndShowWithTheirResults) {
  PlacementAdNetwork& second = ads().second();
  auto rec = std::make_shared<Recorder>();
  // Showing before initialisation gives notInitialized, and the empty id on the next line gives
  // invalidArgument. The later call with "1234" succeeds, so neither failure is final.
  second.show("Rewarded_Android", rec);
  second.initialize("", true, rec);
  engine.advance(0.5);
  second.initialize("1234", true, rec);
  engine.advance(0.5);
  EXPECT_TRUE(second.isInitialized());
  EXPECT_TRUE(second.testMode());
  second.show("Rewarded_Android", rec);  // nothing loaded yet
  second.load("Rewarded_Android", rec);
  second.load("Interstitial_Android", rec);
  // One step is too short for the load to finish, so the show after it is refused with notReady,
  // the same answer as for a placement that was never loaded.
  engine.step(1);
  second.show("Rewarded_Android", rec);  // still loading
  engine.advance(0.5);
  EXPECT_EQ(rec->heard,
            (std::vector<std::string>{
                "showFailed:Rewarded_Android:notInitialized", "initFailed:invalidArgument", "init",
                "showFailed:Rewarded_Android:notReady", "showFailed:Rewarded_Android:notReady",
                "loaded:Rewarded_Android", "loaded:Interstitial_Android"}));
  // Clearing the list lets the next comparison start from the shows alone.
  rec->heard.clear();
  ads().config().videoSeconds = 2;
  second.show("Rewarded_Android", rec);
  engine.step(1);
  EXPECT_EQ(ads().press("click"), "");
  engine.advance(0.5);
  // The click did not end the video. At about half a second into its 2 seconds it can still be
  // skipped, and the result is then "skipped" where the closed interstitial reports "completed".
  EXPECT_EQ(ads().press("skip"), "");
  engine.step(1);
  second.show("Interstitial_Android", rec);
  engine.step(1);
  EXPECT_EQ(ads().press("close"), "");
  engine.step(1);
  second.show("Interstitial_Android", rec);  // used up by the show
  engine.step(1);
  EXPECT_EQ(rec->heard, (std::vector<std::string>{
                            "start:Rewarded_Android", "click:Rewarded_Android",
                            "complete:Rewarded_Android:skipped", "start:Interstitial_Android",
                            "complete:Interstitial_Android:completed",
                            "showFailed:Interstitial_Android:notReady"}));
  // A show failure configured for the rewarded placement; a listener gone hears nothing.
  ads().config().format("second.rewarded").failure = AdFailure::ShowFailure;
  second.load("Rewarded_Android", rec);
  engine.advance(0.5);
  rec->heard.clear();
  second.show("Rewarded_Android", rec);
  engine.step(1);
  EXPECT_EQ(rec->heard, (std::vector<std::string>{"showFailed:Rewarded_Android:internalError"}));
  // After rec is reset the weak pointer can tell whether anything else still owns the recorder. It
  // must have expired once the load's time has passed, so the network may not keep its listeners
  // alive.
  std::weak_ptr<Recorder> weak = rec;
  second.load("Interstitial_Android", rec);
  rec.reset();
  engine.advance(0.5);
  EXPECT_TRUE(weak.expired());
}

TEST_F(AdNetworksTest, MetaDataIsKeptByCategory) {
  MetaData gdpr;
  gdpr.category = "gdpr";
  gdpr.set("consent", true);
  ads().second().setMetaData(gdpr);
  gdpr.set("consent", false);
  // Setting the same category again replaces the earlier value, so the state shows false alone.
  ads().second().setMetaData(gdpr);
  EXPECT_EQ(ads().state()["second"]["metaData"], (json{{"gdpr", {{"consent", false}}}}));
}

// Each request is personalised only as the consent allows at the moment it is made:
// the first network by the consent component, the second by the game's metadata.
TEST_F(AdNetworksTest, RequestsArePersonalisedOnlyWithConsent) {
  ads().first().setRaiseAdEventsOnMainThread(true);
  auto rec = std::make_shared<Recorder>();
  ads().second().initialize("1234", false, rec);
  engine.advance(0.5);
  // Makes one request of each kind and returns the three personalised flags together. It is called
  // at each stage of consent, since a flag belongs to the request and not to the network as a
  // whole.
  auto requestEverything = [&] {
    load(AdFormat::Rewarded);
    auto banner = ads().first().createBanner("b", BannerSize::Standard, AdPosition::Top);
    banner->load({});
    ads().second().load("Interstitial_Android", rec);
    engine.advance(0.5);
    // Testing ad first avoids reading through a null pointer if the load failed; such a failure
    // would then count as not personalised.
    return std::tuple{ad && ad->personalized(), banner->personalized(),
                      ads().second().personalized().at("Interstitial_Android")};
  };
  MetaData gdpr;
  gdpr.category = "gdpr";
  EXPECT_EQ(requestEverything(), std::tuple(false, false, false)) << "before any answer";
  ads().consent().gatherConsent({}, nullptr);
  engine.advance(0.5);
  ASSERT_EQ(ads().press("decline"), "");
  // The second network does not learn the player's answer from the consent component. The test has
  // to pass it on as metadata, just as a game would.
  gdpr.set("consent", false);
  ads().second().setMetaData(gdpr);
  EXPECT_EQ(requestEverything(), std::tuple(false, false, false)) << "after \"Do not consent\"";
  EXPECT_EQ(ads().state()["consent"]["personalizedAds"], false);
  ads().consent().showPrivacyOptionsForm(nullptr);
  engine.step(2);
  ASSERT_EQ(ads().press("consent"), "");
  gdpr.set("consent", true);
  ads().second().setMetaData(gdpr);
  EXPECT_EQ(requestEverything(), std::tuple(true, true, true)) << "after \"Consent\"";
  const json state = ads().state();
  // The earlier rounds left older, non-personalised entries in these lists, so back() picks the
  // ones from the latest round.
  EXPECT_EQ(state["first"]["rewarded"]["ads"].back()["personalized"], true);
  EXPECT_EQ(state["first"]["banners"].back()["personalized"], true);
  EXPECT_EQ(state["second"]["personalized"]["Interstitial_Android"], true);
  // A rewarded ad can be shown without a reward callback. The state is read without a step in
  // between, so the ad must count as showing as soon as show returns.
  ad->show(nullptr);
  EXPECT_EQ(ads().state()["showing"]["personalized"], true);
}

TEST_F(AdNetworksTest, PressesThatDoNotApplyAreRefusedWithAReason) {
  EXPECT_EQ(ads().press("close"), "no full-screen ad is showing");
  EXPECT_EQ(ads().press("consent"), "no consent form is showing");
  ads().first().setRaiseAdEventsOnMainThread(true);
  load(AdFormat::Interstitial);
  engine.advance(0.5);
  ad->show();
  // The interstitial is already on screen without a step, so the refusal is about its kind and not
  // about a missing ad.
  EXPECT_EQ(ads().press("skip"), "only a video can be skipped");
  EXPECT_NE(ads().press("launch").find("unknown press"), std::string::npos);
}

}  // namespace

namespace {

TEST(AdSettingsFileTest, TheDataFoldersFileSetsTheRunAndABadOneKeepsTheDefaults) {
  testing_support::TempDir dir;
  // The file must be written before the engine is built, because the settings are read while it
  // starts.
  std::ofstream(dir.path() / "adnetwork.json") << R"({"formats": {"mrec": {"fill": 0}}})";
  {
    testing_support::TestEngine engine(dir.path());
    EXPECT_EQ(engine->subsystem<AdService>()->config().format("mrec").fill, 0);
  }
  // Opening the stream again replaces the old content. A fill of 7 lies outside 0 to 1, so the
  // file is rejected and the fill is the default of 1, not the 0 from the earlier run.
  std::ofstream(dir.path() / "adnetwork.json") << R"({"formats": {"mrec": {"fill": 7}}})";
  // The log outlives the engines, so the search starts at this count and a line from an earlier
  // run or test cannot satisfy it.
  const size_t before = engine::log().lines().size();
  testing_support::TestEngine engine(dir.path());
  EXPECT_EQ(engine->subsystem<AdService>()->config().format("mrec").fill, 1);
  EXPECT_NE(engine::log().find("adnetwork.json", before), -1) << "the error names the file";
}

}  // namespace
