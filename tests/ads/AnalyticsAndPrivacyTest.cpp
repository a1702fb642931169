// Analytics events as the service receives them, the quit events, and the
// privacy panel's once-per-process consent.

#include "ads/AdsFixture.h"
#include "ads/PrivacyPolicy.h"
#include "gameplay/GamePlayFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using nlohmann::json;

// Returns a copy, so a caller holds a snapshot that later events do not change. Events stay in
// this list while the internet is unreachable, which is why the tests that read it switch the
// connection off first.
json queued(engine::sdk::AnalyticsService& s) {
  return s.events()["queued"];
}

TEST_F(AdsFixture, ProgressionAndDesignEventsReachTheServiceInTheirFormats) {
  engine->app().setInternetReachable(false);  // keep them in the queue to read
  engine.load("Loading");
  // Loading the scene may queue events of its own, so the checks below index from this size and
  // not from zero.
  const size_t before = queued(analytics()).size();
  Analytics::LogLevelStart(3);
  Analytics::LogEvent("GamePlay", "MinutesPlayed:GreaterThanTwo", 1);
  Analytics::LogEvent("RewardedVideo", "skipLevel", 2.5f);
  Analytics::rewardGivenToUser("GamePlay", 4);
  const json q = queued(analytics());
  // Four calls give five events: LogLevelStart queues a progression event and a design event, the
  // other three one each.
  ASSERT_EQ(q.size(), before + 5);
  const json& p = q[before];
  EXPECT_EQ(p["kind"], "progression");
  // The inner parentheses keep the macro from splitting its arguments at the commas between the
  // braces. The comparison covers the whole object, so an extra field would fail it as well as a
  // wrong one.
  EXPECT_EQ(p["fields"], (json{{"status", "Start"},
                               {"progression01", "LevelStart"},
                               {"progression02", "LevelNumber"},
                               {"score", 3}}));
  EXPECT_EQ(q[before + 1]["name"], "LevelStart:LevelNumber:3");
  // The value becomes the last part of the name. A whole number loses its decimals, so 1 gives
  // ":1", while 2.5 below stays ":2.5".
  EXPECT_EQ(q[before + 2]["name"], "GamePlay:MinutesPlayed:GreaterThanTwo:1");
  EXPECT_EQ(q[before + 3]["name"], "RewardedVideo:skipLevel:2.5");
  EXPECT_EQ(q[before + 4]["fields"], (json{{"action", "RewardReceived"},
                                           {"adType", "RewardedVideo"},
                                           {"sdkName", "GamePlay"},
                                           {"placement", "4"}}));
}

TEST_F(AdsFixture, QuittingFromAnySceneSendsOneExitEventNamingIt) {
  engine->app().setInternetReachable(false);
  engine.load("Loading");
  engine->app().quit();
  engine.step(1);
  int exits = 0;
  // Goes through the whole queue, not just its end, so a second exit event anywhere would raise
  // the count above 1.
  for (auto& e : queued(analytics())) exits += e["name"] == "GameExitted:Loading:1";
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(queued(analytics()).back()["name"], "end") << "the session ends after the exit";
}

TEST_F(AdsFixture, PrivacyPanelAcceptsOnItsOwnOncePerProcess) {
  net().config().consentRequired = false;  // no answer is asked for: the panel's acceptance stands
  engine.load("Loading");
  auto* privacy = engine.world().findPath("Privacy")->getComponent<PrivacyPolicy>();
  // Checked straight after the load, before any time has passed for the consent service to answer.
  EXPECT_TRUE(analytics().initialized());
  engine.advance(0.5);  // the consent service has said that no answer is required
  EXPECT_EQ(net().state()["second"]["metaData"], (json{{"gdpr", {{"consent", true}}}}));
  EXPECT_EQ(engine->settings().getInt("privacy", 0), 1);
  EXPECT_FALSE(engine.world().findPath("LoadingCanvas/PrivacyPanel")->activeSelf());

  engine.world()
      .findPath("LoadingCanvas/LoadingPanel/PrivacyButton")
      ->getComponent<engine::Button>()
      ->click();
  EXPECT_TRUE(engine.world().findPath("LoadingCanvas/PrivacyPanel")->activeSelf());
  // Decline still has to close the panel, although the consent already passed on stays as it was.
  engine.world()
      .findPath("LoadingCanvas/PrivacyPanel/Window/Decline")
      ->getComponent<engine::Button>()
      ->click();
  EXPECT_FALSE(engine.world().findPath("LoadingCanvas/PrivacyPanel")->activeSelf());
  EXPECT_EQ(net().state()["second"]["metaData"]["gdpr"]["consent"], true)
      << "a later decline changes nothing in this process";

  // Removing the key makes the next check meaningful: the 1 found after the reload must have been
  // written by it.
  engine->settings().deleteKey("privacy");
  engine.load("Loading");  // entering again stores "privacy" again, nothing else
  EXPECT_EQ(engine->settings().getInt("privacy", 0), 1);

  // Fetched again because the scene was loaded anew, which leaves the earlier pointer referring to
  // the previous scene's component.
  privacy = engine.world().findPath("Privacy")->getComponent<PrivacyPolicy>();
  privacy->togglePrivacyPanel(true);
  engine.world()
      .findPath("LoadingCanvas/PrivacyPanel/Window/Policy")
      ->getComponent<engine::Button>()
      ->click();
  ASSERT_FALSE(engine->app().openedUrls().empty());
  EXPECT_EQ(engine->app().openedUrls().back(), engine->config().get("privacyLink"));
  EXPECT_EQ(privacy->privacyLink, engine->config().get("privacyLink"));
}

TEST_F(AdsFixture, InitializeSdkDeclinedAfterAnAcceptHasNoEffect) {
  net().config().consentRequired = false;
  engine.load("Loading");
  engine.advance(0.5);
  // Goes through the handler directly, where the test above declines with the panel's button; the
  // earlier acceptance must hold on both routes.
  QorvAdHandler::initializeSDK(false);
  EXPECT_EQ(net().state()["second"]["metaData"]["gdpr"]["consent"], true);
}

// The gameplay scene with a live ad manager: the level-10 completion and the
// rewarded skip's failure path as the networks report them.
class GamePlayWithAds : public GamePlayFixture {};

TEST_F(GamePlayWithAds, LevelTenCompletionReportsLevelTen) {
  engine->app().setInternetReachable(false);
  engine->settings().setInt("unlockedLevels", 10);
  play(10);
  // Completing the level moves activeLevel on to 11, yet the events must carry the level just
  // finished. Reading activeLevel after the increment would report 11 here.
  gpm->LevelComplete();
  EXPECT_EQ(GameConstants::activeLevel, 11);
  const json q = engine->subsystem<engine::sdk::AnalyticsService>()->events()["queued"];
  // Guards the indexing below: size() is unsigned, so with fewer than two events `q.size() - 2`
  // would wrap to a huge index.
  ASSERT_GE(q.size(), 2u);
  EXPECT_EQ(q[q.size() - 2]["name"], "Complete:LevelComplete:LevelNumber");
  EXPECT_EQ(q[q.size() - 2]["fields"]["score"], 10);
  EXPECT_EQ(q.back()["name"], "LevelComplete:LevelNumber:10");
}

TEST_F(GamePlayWithAds, RewardedSkipWithNoNetworkReachableShowsTheFailureText) {
  // Switched off before the ad manager exists, so it has no chance to load a video that the skip
  // could show.
  engine->app().setInternetReachable(false);
  engine::SceneObject& manager = engine.world().create("Ads");
  manager.addComponent<AdCalls>();
  play(4);
  gpm->GameOver();
  engine.world().findPath("Panels/Fail/Skip")->getComponent<engine::Button>()->click();
  // The skip was not earned, so the player stays on level 4. Both checks follow the click without
  // a frame between, so the failure action must have run within it.
  EXPECT_EQ(GameConstants::activeLevel, 4);
  EXPECT_EQ(engine.world().findPath("Panels/Fail/RewardText")->getComponent<engine::Text>()->text,
            "No Reward At the Moment or No Internet!");
  // The test made this manager itself, so it also removes it and runs a frame while the engine is
  // still there.
  engine.world().destroy(manager);
  engine.step(1);
}

}  // namespace
