// The player's consent answer as both networks receive it: the second network's
// metadata carries the answer given on the first network's form, and no ad
// request of either network is personalised without consent.

#include "ads/AdsFixture.h"

namespace {

using nlohmann::json;

class ConsentPassedOnTest : public AdsFixture {
 protected:
  // Every ad request the networks have answered, as the driver's "ads" reply shows
  // them: "network format" → personalised.
  std::vector<std::pair<std::string, bool>> requests() {
    const json state = net().state();
    std::vector<std::pair<std::string, bool>> out;
    for (const char* format : {"interstitial", "rewarded", "appOpen"})
      for (auto& ad : state["first"][format]["ads"])
        out.emplace_back(std::string("first ") + format, ad["personalized"].get<bool>());
    for (auto& banner : state["first"]["banners"])
      out.emplace_back("first banner", banner["personalized"].get<bool>());
    for (auto& [placement, personalized] : state["second"]["personalized"].items())
      out.emplace_back("second " + placement, personalized.get<bool>());
    return out;
  }
  void expectEveryRequest(bool personalized, size_t atLeast) {
    const auto all = requests();
    EXPECT_GE(all.size(), atLeast);
    for (auto& [what, p] : all) EXPECT_EQ(p, personalized) << what;
  }
  json gdpr() { return net().state()["second"]["metaData"]["gdpr"]; }
  // Starts "Loading", gives `answer` on the consent form and lets every format load.
  void startAnswering(const char* answer) {
    engine.load("Loading");
    stepUntil([&] { return !net().consent().formShowing().empty(); });
    ASSERT_EQ(net().press(answer), "");
    stepUntil([&] { return AdCalls::_isInitialized == true; });
    engine.advance(8.5);
    if (net().onScreen()) net().press("close");  // the app-open ad
    engine.step(2);
  }
};

TEST_F(ConsentPassedOnTest, DoNotConsentReachesTheSecondNetworkAndEveryRequestOfBoth) {
  startAnswering("decline");
  EXPECT_EQ(gdpr(), json({{"consent", false}})) << "the answer, not the panel's acceptance";
  expectEveryRequest(false, 6);

  // The privacy options form changes the answer; the requests after it follow.
  ads().OpenPrivacyOptions();
  engine.step(2);
  ASSERT_EQ(net().press("consent"), "");
  engine.step(2);
  EXPECT_EQ(gdpr(), json({{"consent", true}}));
  QorvAdHandler::showPauseInterstitial();
  ASSERT_TRUE(net().onScreen());
  EXPECT_EQ(net().state()["showing"]["personalized"], false) << "requested before the change";
  net().press("close");
  engine.advance(1);
  EXPECT_EQ(net().state()["first"]["interstitial"]["ads"].back()["personalized"], true);
}

TEST_F(ConsentPassedOnTest, AnAnswerFromAnEarlierRunIsPassedOnAtOnce) {
  testing_support::TempDir dir;
  {
    testing_support::TestEngine first(dir.path());
    first.load("Loading");
    while (first->subsystem<engine::sdk::AdService>()->consent().formShowing().empty())
      first.step(1);
    first->subsystem<engine::sdk::AdService>()->press("decline");
    first.step(2);
  }
  AdCalls::resetProcessState();
  GameConstants::reset();
  testing_support::TestEngine again(dir.path());
  again.load("Loading");
  EXPECT_EQ(again->subsystem<engine::sdk::AdService>()->state()["second"]["metaData"],
            json({{"gdpr", {{"consent", false}}}}))
      << "the panel's automatic acceptance does not override the stored answer";
}

TEST_F(ConsentPassedOnTest, NoPersonalisedAdIsRequestedBeforeTheAnswer) {
  engine.load("Loading");
  stepUntil([&] { return !net().consent().formShowing().empty(); });
  ads().InitializeNetworks();  // as the driver's call could, before the player has answered
  stepUntil([&] { return AdCalls::_isInitialized == true; });
  engine.advance(8);
  EXPECT_EQ(net().state()["second"]["metaData"], json::object()) << "nothing to pass on yet";
  expectEveryRequest(false, 6);
  ASSERT_EQ(net().press("consent"), "");
  engine.step(2);
  EXPECT_EQ(gdpr(), json({{"consent", true}}));
  ads().CreateAndLoadRewardedAd();
  ads().loadSecondRewarded();
  net().second().load("Rewarded_Android", nullptr);
  engine.advance(1);
  EXPECT_EQ(net().state()["first"]["rewarded"]["ads"].back()["personalized"], true);
}

}  // namespace
