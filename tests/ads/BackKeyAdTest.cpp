// The back key over a full-screen ad, pressed through a window's real SDL event pump: it
// closes an ad that can be closed and nothing under it, neither on its press nor on its release.

#include "ads/AdsFixture.h"
#include "platform/render/Renderer.h"
#include "support/RealEvents.h"

namespace {

class BackKeyAdTest : public AdsFixture {
 protected:
  BackKeyAdTest() : AdsFixture(testing_support::TestEngineOptions{.windowed = true}) {}
  void SetUp() override {
    AdsFixture::SetUp();
    auto* renderer = engine->subsystem<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    if (!renderer->window()) GTEST_SKIP() << "no display: " << renderer->windowError();
  }
};

TEST_F(BackKeyAdTest, ClosesTheStartUpAdAndTheMenuDoesNotAskToLeave) {
  const double t = startOnline();
  engine.advance(t + 10.2 - now());
  ASSERT_EQ(engine->scenes().activeScene(), "MainMenu");
  ASSERT_TRUE(QorvAdHandler::isClosableAdShowing()) << "the app-open ad, shown at +8 s";
  testing_support::press(engine, {"Escape", SDL_SCANCODE_ESCAPE}, 18, 20);  // held 0.3 s
  EXPECT_FALSE(net().onScreen()) << "the back key closed the ad";
  EXPECT_FALSE(engine.at("Panels/Exit").activeSelf()) << "and only the ad";
  EXPECT_EQ(engine->scenes().activeScene(), "MainMenu");
  testing_support::press(engine, {"Escape", SDL_SCANCODE_ESCAPE}, 6);
  EXPECT_TRUE(engine.at("Panels/Exit").activeSelf()) << "the next press is the menu's";
}

}  // namespace
