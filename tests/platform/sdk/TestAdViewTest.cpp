// The windowed look of the simulated ads, built headless here: what is on
// screen follows the service, and the buttons press through it.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/sdk/AdService.h"
#include "platform/sdk/TestAdView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/TestEngine.h"

namespace {

using namespace engine::sdk;

// The tests change the service, let time pass with engine.advance, and then look up the view's
// objects in the world by path. Nothing is drawn; presses go through the buttons, the service or
// the simulated pointer.
class TestAdViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.load("UiTestPanel");
    // The tests read what a load callback wrote as soon as advance returns, without any locking,
    // so the callbacks have to run on this thread.
    ads().first().setRaiseAdEventsOnMainThread(true);
  }
  AdService& ads() { return *engine->subsystem<AdService>(); }
  engine::SceneObject* find(const std::string& path) {
    // Syncing first makes the lookup show the service's present state. The pointer returned may go
    // stale once a later sync or scene load removes the object.
    view.sync(*engine, ads());
    return engine.world().findPath(path);
  }
  // Gives false when nothing is at the path, so a missing button fails the test's expectation. An
  // object that is there must have a Button.
  bool click(const std::string& path) {
    engine::SceneObject* o = find(path);
    return o && o->getComponent<engine::Button>()->click();
  }
  // Declared before the view, so it is destroyed after it.
  testing_support::TestEngine engine;
  TestAdView view;
};

TEST_F(TestAdViewTest, ConsentFormButtonsAnswerTheForm) {
  ads().consent().gatherConsent({}, nullptr);
  // The form does not come up at once; half a second is enough for it to arrive, as it is for the
  // ads loaded in the other tests.
  engine.advance(0.5);
  ASSERT_TRUE(find("TestAds/Consent/Shade/Form/Consent"));
  EXPECT_TRUE(click("TestAds/Consent/Shade/Form/Decline"));
  EXPECT_EQ(ads().consent().storedChoice(), false);
  EXPECT_FALSE(find("TestAds/Consent/Shade")) << "gone once answered";
}

TEST_F(TestAdViewTest, RewardedVideoCountsDownThenOffersClose) {
  // Set before the ad is loaded, so that the countdown runs over three seconds.
  ads().config().videoSeconds = 3;
  std::shared_ptr<FullScreenAd> ad;
  ads().first().load(AdFormat::Rewarded, "u", {},
                     [&](std::shared_ptr<FullScreenAd> a, const AdError*) { ad = a; });
  engine.advance(0.5);
  ad->show(nullptr);
  // One of the three seconds has passed, so the countdown stands at 2.
  engine.advance(1);
  engine::SceneObject* countdown = find("TestAds/FullScreen/Ad/Countdown");
  ASSERT_TRUE(countdown);
  view.sync(*engine, ads());
  EXPECT_EQ(countdown->getComponent<engine::Text>()->text, "Reward in 2 s");
  EXPECT_TRUE(find("TestAds/FullScreen/Ad/Skip"));
  EXPECT_FALSE(find("TestAds/FullScreen/Ad/Close"));
  // Brings the total to 3.1 seconds, just past the end of the video, where Skip gives way to
  // Close.
  engine.advance(2.1);
  EXPECT_FALSE(find("TestAds/FullScreen/Ad/Skip"));
  EXPECT_TRUE(click("TestAds/FullScreen/Ad/Close"));
  EXPECT_FALSE(ads().onScreen());
}

TEST_F(TestAdViewTest, BannersFollowTheirStateAndOutliveASceneLoad) {
  auto mrec = ads().first().createBanner("m", BannerSize::MediumRectangle, AdPosition::BottomLeft);
  mrec->load({});
  // Loading has begun but not finished, so there is nothing to show yet.
  EXPECT_FALSE(find("TestAds/Banners/Banner"));
  engine.advance(0.5);
  EXPECT_TRUE(find("TestAds/Banners/Banner"));
  engine.load("UiTestPanel");
  EXPECT_TRUE(find("TestAds/Banners/Banner")) << "kept across loads";
  mrec->hide();
  EXPECT_FALSE(find("TestAds/Banners/Banner"));
}

}  // namespace

namespace {

TEST_F(TestAdViewTest, ABannerArrivingLeavesTheFullScreenAdsButtonsAlone) {
  std::shared_ptr<FullScreenAd> ad;
  ads().first().load(AdFormat::Interstitial, "u", {},
                     [&](std::shared_ptr<FullScreenAd> a, const AdError*) { ad = a; });
  engine.advance(0.5);
  ad->show();
  engine::SceneObject* close = find("TestAds/FullScreen/Ad/Close");
  ASSERT_TRUE(close);
  auto banner = ads().first().createBanner("b", BannerSize::Standard, AdPosition::Top);
  banner->load({});
  engine.advance(0.5);
  EXPECT_TRUE(find("TestAds/Banners/Banner"));
  // Compares addresses: a close button rebuilt to look the same would fail, because a press begun
  // on the old object would be lost.
  EXPECT_EQ(find("TestAds/FullScreen/Ad/Close"), close) << "a press under way keeps its button";
}

TEST_F(TestAdViewTest, ANonPersonalisedAdSaysSoOnItsTag) {
  std::shared_ptr<FullScreenAd> ad;
  // Each call loads a new ad, so the tag reflects the consent state at that time, and closes it
  // again to leave the screen free for the next call.
  auto loadAndShow = [&] {
    ads().first().load(AdFormat::Interstitial, "u", {},
                       [&](std::shared_ptr<FullScreenAd> a, const AdError*) { ad = a; });
    engine.advance(0.5);
    ad->show();
    engine::SceneObject* tag = find("TestAds/FullScreen/Ad/TestTag/Label");
    std::string text = tag ? tag->getComponent<engine::Text>()->text : "no tag";
    ads().press("close");
    return text;
  };
  EXPECT_EQ(loadAndShow(), "Test Ad - non-personalised") << "no answer yet";
  ads().config().consentRequired = false;  // no answer needed: personalised
  ads().consent().gatherConsent({}, nullptr);
  engine.advance(0.5);
  EXPECT_EQ(loadAndShow(), "Test Ad");
}

TEST_F(TestAdViewTest, ThePointerReachesTheAdAboveTheGamesInterface) {
  std::shared_ptr<FullScreenAd> ad;
  ads().first().load(AdFormat::Interstitial, "u", {},
                     [&](std::shared_ptr<FullScreenAd> a, const AdError*) { ad = a; });
  engine.advance(0.5);
  ad->show();
  // The close button has to exist in the world before the pointer goes down on it.
  view.sync(*engine, ads());
  auto* input = engine->subsystem<engine::Input>();
  // The close button: 190 x 64 at the top right, 24 from the edges of the 1280 x 720 screen.
  input->setPointer({1161, 56}, true);
  // Frames pass between press and release, so that the interface sees the pointer down before it
  // sees it up.
  engine.step(2);
  // Released where it was pressed, at the button's centre: x is 1280 - 24 - 190 / 2 = 1161 and y
  // is 24 + 64 / 2 = 56.
  input->setPointer({1161, 56}, false);
  engine.step(2);
  EXPECT_FALSE(ads().onScreen());
}

// A banner along an edge keeps that edge's band clear of the game's interface while it shows;
// the medium rectangle (over a loading screen or a panel) keeps none.
TEST_F(TestAdViewTest, BannersOnScreenReserveTheirBands) {
  // The view is never synced in this test: the bands follow the banners' state in the service, not
  // the objects that draw them.
  auto* ui = engine->subsystem<engine::UiSystem>();
  auto top = ads().first().createBanner("b1", BannerSize::Standard, AdPosition::Top);
  auto bottom =
      ads().first().createBanner("b2", BannerSize::AdaptiveFullWidth, AdPosition::BottomRight);
  auto big = ads().first().createBanner("m", BannerSize::MediumRectangle, AdPosition::TopLeft);
  EXPECT_EQ(ui->reservedBands(), engine::EdgeInsets{}) << "nothing before they load";
  for (auto* b : {&top, &bottom, &big}) (*b)->load({});
  engine.advance(1);
  // The 50 is the standard banner's height at the top, the 56 the full-width one's at the bottom.
  // The medium rectangle is also at the top and does not add to the 50.
  EXPECT_EQ(ui->reservedBands(), (engine::EdgeInsets{50, 0, 56, 0}));
  top->hide();
  bottom->destroy();
  engine.advance(0.1);
  // Hiding and destroying both give the band back. The medium rectangle is still showing, so this
  // also proves that it reserves nothing.
  EXPECT_EQ(ui->reservedBands(), engine::EdgeInsets{});
}

}  // namespace
