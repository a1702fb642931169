// The main menu scene: first-launch progress, the quit confirmation on the back
// key, the paused way to the level selection, the other screens, rating,
// cross-promotion, the music sliders, and the keyboard and controller focus.

#include "menus/BgSoundController.h"
#include "menus/MainMenu.h"
#include "menus/Marketing.h"
#include "menus/MenuFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

using engine::Input;

// Tests act through clicks, input buttons and the clock, then read back the scene, the recorded ad
// requests, the opened links and the log lines.
class MainMenuTest : public MenuFixture {
 protected:
  void open() { engine.load("MainMenu"); }
  Input& input() { return *engine->subsystem<Input>(); }
  // Gives the button one frame down and one frame up. Both are needed: the quit question, for one,
  // opens on the release.
  void tapButton(const char* button) {
    input().setButton(button, true);
    engine.step();
    input().setButton(button, false);
    engine.step();
  }
  // Sends the same two frames as tapButton, here to move the focus or submit it, so a check after
  // it runs one frame past the press.
  void press(const char* button) {
    input().setButton(button, true);
    engine.step();
    input().setButton(button, false);
    engine.step();
  }
  std::vector<std::string> ads() const { return QorvAdHandler::requests(); }
};

TEST_F(MainMenuTest, FirstLaunchOpensLevelOneWithoutSavingAndKeepsLaterProgress) {
  auto& settings = engine->settings();
  ASSERT_FALSE(settings.hasKey("unlockedLevels"));
  open();
  // With a fallback of 0, a result of 1 can only come from a stored key.
  EXPECT_EQ(settings.getInt("unlockedLevels", 0), 1);
  EXPECT_FALSE(std::filesystem::exists(settings.file())) << "stored without an explicit save";
  EXPECT_EQ(engine->clock().timeScale(), 1.0f);

  // Progress past level 1 must survive another load of the menu, so the first-launch value is
  // written only when the key is missing.
  settings.setInt("unlockedLevels", 6);
  engine.load("MainMenu");
  EXPECT_EQ(settings.getInt("unlockedLevels", 0), 6) << "a later visit leaves progress alone";
}

TEST_F(MainMenuTest, BackKeyAsksBeforeQuittingAndTheAnswerIsHeard) {
  open();
  const size_t mark = logMark();
  ASSERT_FALSE(shown("Panels/Exit"));
  // Press and release are sent by hand here, so that the frame between them can be checked.
  input().setButton("Cancel", true);  // Escape, a phone's or the controller's Back
  engine.step();
  EXPECT_FALSE(shown("Panels/Exit")) << "the release asks, not the press";
  input().setButton("Cancel", false);
  engine.step();
  EXPECT_TRUE(shown("Panels/Exit"));
  EXPECT_TRUE(loggedSince(mark, "Screen Enabled"));
  tapButton("Cancel");
  EXPECT_FALSE(shown("Panels/Exit")) << "the next press closes the question, as STAY does";
  EXPECT_TRUE(loggedSince(mark, "Screen Disabled"));

  click("Canvas/Exit");
  click("Panels/Exit/Card/No");
  engine.step();
  EXPECT_FALSE(shown("Panels/Exit"));
  EXPECT_FALSE(engine->app().quitRequested());

  click("Canvas/Exit");  // the quit button on the screen asks too
  EXPECT_TRUE(shown("Panels/Exit"));
  // Yes is tried last, after No has been shown to leave no quit request.
  click("Panels/Exit/Card/Yes");
  EXPECT_TRUE(engine->app().quitRequested());
}

TEST_F(MainMenuTest, PlayShowsTheLoadingPauseWithTheRectangleThenOpensTheLevels) {
  open();
  click("Canvas/Play");
  EXPECT_TRUE(shown("Panels/Loading"));
  EXPECT_EQ(ads(), std::vector<std::string>{"showMREC"});
  // 3.4 s is still inside the pause and 3.6 s is past it; the rectangle has been hidden by the
  // time the levels are open.
  engine.advance(3.4);
  EXPECT_EQ(scene(), "MainMenu");
  engine.advance(0.2);
  EXPECT_EQ(scene(), "LevelSelection");
  EXPECT_EQ(ads(), (std::vector<std::string>{"showMREC", "hideMREC"}));
}

TEST_F(MainMenuTest, TheLoadingPauseIsTheMenusField) {
  open();
  // The field belongs to the component in the loaded scene, so it is set after open and before the
  // click that starts the pause. With 1 s, the menu is still up at 0.9 and gone at 1.1.
  auto& menu = component<MainMenu>("MenuManager");
  ASSERT_EQ(menu.type().field("levelsAfter")->set(menu, engine::Json(1), nullptr), "");
  click("Canvas/Play");
  engine.advance(0.9);
  EXPECT_EQ(scene(), "MainMenu");
  engine.advance(0.2);
  EXPECT_EQ(scene(), "LevelSelection");
}

TEST_F(MainMenuTest, EveryOtherScreenOpensAtOnceAfterAskingForAnInterstitial) {
  const std::pair<const char*, const char*> routes[] = {{"Canvas/Heroes", "CharacterSelection"},
                                                        {"Canvas/Vehicles", "VehicleSelection"},
                                                        {"Canvas/Garage", "Selection"}};
  for (auto [button, target] : routes) {
    // Requests pile up across scenes, so they are cleared for each route; the menu is loaded again
    // because the last click left it.
    QorvAdHandler::clearRequests();
    engine.load("MainMenu");
    click(button);
    engine.step();
    EXPECT_EQ(scene(), target) << button;
    EXPECT_EQ(ads(), std::vector<std::string>{"showPlayButtonInterstitial"}) << button;
  }
}

TEST_F(MainMenuTest, RatingOpensTheStorePageWithoutStoringThePromptFlag) {
  open();
  click("Canvas/Rate");
  // Stops the test before the index below if no page was opened.
  ASSERT_EQ(engine->app().openedUrls().size(), 1u);
  EXPECT_EQ(engine->app().openedUrls()[0], GameConstants::rateUsLink);
  EXPECT_NE(GameConstants::rateUsLink.find("?id=com.skyguard.game"), std::string::npos);
  EXPECT_FALSE(engine->settings().hasKey("rateUs"));
}

TEST_F(MainMenuTest, PromotionButtonsShowTheirIconsAndOpenTheirAppsOnly) {
  open();
  EXPECT_EQ(component<engine::Image>("Canvas/MoreGames/Promo1/Icon").icon, "bolt");
  EXPECT_EQ(component<engine::Image>("Canvas/MoreGames/Promo3/Icon").icon, "heart");
  click("Canvas/MoreGames/Promo2");
  ASSERT_EQ(engine->app().openedUrls().size(), 1u);
  EXPECT_EQ(engine->app().openedUrls()[0],
            "https://store.skyguard.example/apps/details?id=com.skyguard.robosmash");

  auto& marketing = component<Marketing>("MenuManager");
  // These numbers fall on both sides of the three promotions. A fresh mark for each one keeps an
  // earlier default line from passing the check.
  for (int wrong : {0, 4, -1}) {
    const size_t mark = logMark();
    marketing.marketingLink(wrong);
    EXPECT_TRUE(loggedSince(mark, "MarketingLink Default")) << wrong;
  }
  EXPECT_EQ(engine->app().openedUrls().size(), 1u) << "a wrong number opens nothing";
}

TEST_F(MainMenuTest, BothMusicSlidersSetTheKeepersVolumeAndFollowEachOther) {
  open();
  auto* keeper = BgSoundController::Instance();
  ASSERT_NE(keeper, nullptr);
  auto* music = keeper->getComponent<engine::AudioSource>();
  auto& onScreen = component<engine::Slider>("Canvas/MusicCard/Music");
  auto& inPanel = component<engine::Slider>("Panels/Sound/Card/Music");

  // The panel has not been opened yet, so its slider must follow while out of sight. The second
  // half goes the other way with a different value, so that a leftover 0.2 cannot pass.
  onScreen.setValue(0.2f);
  EXPECT_FLOAT_EQ(music->volume, 0.2f);
  EXPECT_FLOAT_EQ(inPanel.getValue(), 0.2f);

  click("Canvas/SoundButton");
  EXPECT_TRUE(shown("Panels/Sound"));
  inPanel.setValue(0.9f);
  EXPECT_FLOAT_EQ(music->volume, 0.9f);
  EXPECT_FLOAT_EQ(onScreen.getValue(), 0.9f);
  click("Panels/Sound/Card/Done");
  EXPECT_FALSE(shown("Panels/Sound"));
}

TEST_F(MainMenuTest, KeyboardAndControllerReachEveryScreenThroughTheFocus) {
  open();
  press("MenuDown");  // the first press shows the focus on the first button
  auto& play = component<engine::Button>("Canvas/Play");
  EXPECT_TRUE(play.focused());
  press("MenuDown");
  EXPECT_FALSE(play.focused());
  EXPECT_TRUE(component<engine::Button>("Canvas/Heroes").focused()) << "of two below, the left";
  press("MenuRight");
  EXPECT_TRUE(component<engine::Button>("Canvas/Vehicles").focused());
  press("MenuDown");
  EXPECT_TRUE(component<engine::Button>("Canvas/Garage").focused());
  // Up from Garage goes to Heroes although the focus came from Vehicles, so moves do not retrace
  // their path.
  press("MenuUp");
  EXPECT_TRUE(component<engine::Button>("Canvas/Heroes").focused());
  // Down from Heroes lands on Garage, which the Selection screen proves once Submit presses it.
  press("MenuDown");
  press("Submit");
  EXPECT_EQ(scene(), "Selection");
}

TEST_F(MainMenuTest, FocusStaysInsideAnOpenPanel) {
  open();
  click("Canvas/Exit");
  press("MenuDown");
  auto& yes = component<engine::Button>("Panels/Exit/Card/Yes");
  auto& no = component<engine::Button>("Panels/Exit/Card/No");
  EXPECT_TRUE(yes.focused()) << "buttons under the panel cannot take the focus";
  // None of these directions leads from Yes to another button, so the focus stays put rather than
  // leaving the panel or jumping to No.
  for (const char* step : {"MenuUp", "MenuLeft", "MenuDown"}) {
    press(step);
    EXPECT_TRUE(yes.focused()) << step;
  }
  press("MenuRight");
  EXPECT_TRUE(no.focused());
  press("Submit");
  EXPECT_FALSE(shown("Panels/Exit"));
  EXPECT_FALSE(engine->app().quitRequested());
}

TEST_F(MainMenuTest, APointerPressDropsTheFocus) {
  open();
  press("MenuDown");
  ASSERT_TRUE(component<engine::Button>("Canvas/Play").focused());
  // The pointer goes down and up over two frames, and the focus is checked once it is up.
  input().setPointer({5, 5}, true);
  engine.step();
  input().setPointer({5, 5}, false);
  engine.step();
  EXPECT_FALSE(component<engine::Button>("Canvas/Play").focused());
  press("Submit");  // only brings the focus back
  EXPECT_EQ(scene(), "MainMenu");
}
