// A full-screen ad is modal: the player's mouse, keys and controller reach none
// of the game's buttons or input under it, whatever screen it covers, and do
// again once it has closed. The presses are SDL events through the game's own
// input path.

#include "ads/AdsFixture.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelStart.h"
#include "platform/input/SdlEvents.h"
#include "platform/input/SdlInput.h"
#include "platform/ui/UiSystem.h"

namespace {

using engine::sdk::AdFormat;
using engine::sdk::AdService;

// The player's hand on an SDL device, on a 1280 x 720 window.
class Hand {
 public:
  explicit Hand(testing_support::TestEngine& engine)
      : engine_(engine), sdl_(*engine->subsystem<engine::Input>()) {
    sdl_.setWindowSize({1280, 720});
  }
  // A left click at the centre of the control at `path`, once it is laid out (a
  // panel may open with an animation).
  void clickOn(const std::string& path) {
    auto* ui = engine_->subsystem<engine::UiSystem>();
    const engine::UiNode* node = nullptr;
    for (int i = 0; i < 120 && !(node = ui->layout().find(engine_.at(path))); ++i) engine_.step();
    ASSERT_TRUE(node) << path << " is not laid out";
    SDL_Event e = sdl_events::mouseButton(SDL_BUTTON_LEFT, true);
    e.button.state = SDL_PRESSED;
    e.button.x = static_cast<int>(node->rect.center().x);
    e.button.y = static_cast<int>(node->rect.center().y);
    sdl_.handle(e);
    engine_.step();
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    sdl_.handle(e);
    engine_.step();
  }
  void tap(SDL_Scancode key) {
    sdl_.handle(sdl_events::key(key, true));
    engine_.step();
    sdl_.handle(sdl_events::key(key, false));
    engine_.step();
  }
  void padTap(SDL_GameControllerButton button) {
    sdl_.handle(sdl_events::padButton(button, true));
    engine_.step();
    sdl_.handle(sdl_events::padButton(button, false));
    engine_.step();
  }
  // Everything a player might try on the button at `path` and around it.
  void tryEverything(const std::string& path) {
    clickOn(path);
    tap(SDL_SCANCODE_DOWN);  // focus
    tap(SDL_SCANCODE_RETURN);
    padTap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    padTap(SDL_CONTROLLER_BUTTON_A);
    // Not the back key: it closes a closable ad (tests/ads/BackKeyAdTest.cpp).
  }

 private:
  testing_support::TestEngine& engine_;
  engine::SdlInput sdl_;
};

class FullScreenAdModalTest : public AdsFixture {
 protected:
  engine::Button& button(const std::string& path) {
    return *engine.at(path).getComponent<engine::Button>();
  }
};

TEST_F(FullScreenAdModalTest, NothingReachesTheMainMenuUnderTheStartUpAd) {
  const double t = startOnline();
  engine.advance(t + 10.2 - now());
  ASSERT_EQ(engine->scenes().activeScene(), "MainMenu");
  ASSERT_TRUE(net().onScreen());
  ASSERT_EQ(net().onScreen()->format, AdFormat::AppOpen) << "shown at +8 s, still up";
  EXPECT_TRUE(QorvAdHandler::isClosableAdShowing());
  engine::Button& play = button("Canvas/Play");
  const uint64_t clicks = play.clickCount();
  Hand hand(engine);
  hand.tryEverything("Canvas/Play");
  EXPECT_EQ(play.clickCount(), clicks);
  EXPECT_FALSE(play.focused());
  EXPECT_FALSE(play.click()) << "nor does the driver's click";
  EXPECT_FALSE(engine.at("Panels/Exit").activeSelf());
  EXPECT_TRUE(QorvAdHandler::requests().empty() ||
              QorvAdHandler::requests().back() != "showPlayButtonInterstitial");
  EXPECT_EQ(engine->scenes().activeScene(), "MainMenu");

  EXPECT_TRUE(QorvAdHandler::closeAd());
  EXPECT_FALSE(net().onScreen());
  EXPECT_FALSE(QorvAdHandler::isClosableAdShowing());
  EXPECT_FALSE(QorvAdHandler::closeAd()) << "nothing left to close";
  hand.clickOn("Canvas/Play");
  EXPECT_EQ(play.clickCount(), clicks + 1) << "the menu is the player's again";
}

TEST_F(FullScreenAdModalTest, ARewardedVideoCanBeClosedOnlyOnceItHasPlayed) {
  startOnline();
  engine.advance(9);
  if (net().onScreen()) net().press("close");  // the app-open ad
  int success = 0;
  ads().ShowRewardedAd([&] { ++success; }, nullptr);
  ASSERT_TRUE(net().onScreen());
  EXPECT_FALSE(QorvAdHandler::isClosableAdShowing()) << "a video plays to its end or is skipped";
  EXPECT_FALSE(QorvAdHandler::closeAd());
  EXPECT_TRUE(net().onScreen());
  engine.advance(net().config().videoSeconds + 0.1);
  EXPECT_TRUE(QorvAdHandler::closeAd());
  engine.step(1);
  EXPECT_EQ(success, 1);
}

// The real gameplay scene's failure panel under the failure interstitial.
TEST_F(FullScreenAdModalTest, TheFailurePanelsSkipIsNotReachedUnderTheFailureInterstitial) {
  const double t = startOnline();
  engine.advance(t + 8.5 - now());
  if (net().onScreen()) net().press("close");  // the app-open ad
  ASSERT_TRUE(ads().interstitial1 && ads().interstitial1->canShowAd());
  startLevelPastBriefing(engine, 4);
  auto* gpm = engine.at("GameManager").getComponent<GamePlayManager>();
  gpm->GameOver();
  ASSERT_TRUE(net().onScreen()) << "the failure interstitial";
  ASSERT_EQ(net().onScreen()->format, AdFormat::Interstitial);
  const size_t mark = engine::log().lines().size();
  engine::Button& skip = button("Panels/Fail/Card/Skip");
  Hand hand(engine);
  hand.tryEverything("Panels/Fail/Card/Skip");
  EXPECT_EQ(skip.clickCount(), 0u);
  EXPECT_EQ(engine::log().find("Adcall Show Rewarded Video Called", mark), -1);
  EXPECT_EQ(net().onScreen()->format, AdFormat::Interstitial);

  EXPECT_TRUE(QorvAdHandler::closeAd());
  hand.clickOn("Panels/Fail/Card/Skip");
  EXPECT_EQ(skip.clickCount(), 1u);
  EXPECT_GE(engine::log().find("Adcall Show Rewarded Video Called", mark), 0);
  ASSERT_TRUE(net().onScreen()) << "the video the player asked for";
  EXPECT_EQ(net().onScreen()->format, AdFormat::Rewarded);
}

}  // namespace
