// The automatic quality level and the dynamic resolution in a real window
// (under Xvfb), with the frame times of stand-in machines: the level is measured
// in the first view (not while nothing is viewed), in scenes loaded after it,
// and again after a minute of play, and the log says what it chose and why.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SubsystemRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

class AutomaticQualityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineOptions o;
    o.headless = false;
    o.quality = kAutomaticQualityName;
    o.windowWidth = 320;  // the stand-ins' times count, not the pixels'
    o.windowHeight = 180;
    o.contentRoots = {testing_support::testContent(), SKYGUARD_CONTENT_DIR};
    engine_ = std::make_unique<Engine>(o);
    addRegisteredSubsystems(*engine_);
    renderer_ = engine_->subsystem<Renderer>();
    ASSERT_TRUE(renderer_);
    if (!renderer_->window()) GTEST_SKIP() << "no display: " << renderer_->windowError();
    ASSERT_TRUE(engine_->start("RenderPixels")) << engine_->scenes().lastError();
    firstGuess_ = renderer_->quality();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(1.0f / 60);
  }
  void viewing(bool on) {
    engine_->world().findPath("Camera")->getComponent<Camera>()->setEnabled(on);
  }
  // The log's line from `from` on that starts with "renderer: automatic quality".
  std::string choice(size_t from) const {
    const int at = log().find("renderer: automatic quality", from);
    return at < 0 ? "" : log().lines()[static_cast<size_t>(at) - log().dropped()];
  }

  std::unique_ptr<Engine> engine_;
  Renderer* renderer_ = nullptr;
  RenderQuality firstGuess_ = RenderQuality::Low;
};

// Enough frames for the probe to climb or fall through every level.
constexpr int kProbeFrames = 3 * (QualityProbe::kSettleFrames + QualityProbe::kMeasuredFrames) + 5;

TEST_F(AutomaticQualityTest, AFasterMachineGetsHighFromItsFirstView) {
  renderer_->setFrameTimeStandIn(4);
  const size_t mark = log().total();
  viewing(false);  // a loading screen: nothing to measure
  frames(kProbeFrames);
  EXPECT_EQ(renderer_->quality(), firstGuess_);
  EXPECT_EQ(choice(mark), "");
  viewing(true);
  frames(kProbeFrames);
  EXPECT_EQ(renderer_->quality(), RenderQuality::High);
  EXPECT_TRUE(renderer_->automaticQuality());
  EXPECT_EQ(choice(mark).rfind("renderer: automatic quality high: 4.0 ms a frame at ", 0), 0u)
      << choice(mark);
  EXPECT_NE(choice(mark).find("measured in the first view"), std::string::npos);
}

TEST_F(AutomaticQualityTest, ASlowerMachineGetsLow) {
  renderer_->setFrameTimeStandIn(30);
  const size_t mark = log().total();
  frames(kProbeFrames);
  EXPECT_EQ(renderer_->quality(), RenderQuality::Low);
  EXPECT_EQ(choice(mark).rfind("renderer: automatic quality low: 30.0 ms a frame at ", 0), 0u)
      << choice(mark);
}

// Fast in the first (light) view, then a costlier scene: the level comes down
// when it loads, and a lighter scene after it does not raise it again.
TEST_F(AutomaticQualityTest, ComesDownInACostlierScene) {
  renderer_->setFrameTimeStandIn(4);
  frames(kProbeFrames);
  ASSERT_EQ(renderer_->quality(), RenderQuality::High);
  renderer_->setFrameTimeStandIn(20);
  frames(kProbeFrames);
  EXPECT_EQ(renderer_->quality(), RenderQuality::High) << "the same scene is not measured again";
  const size_t mark = log().total();
  ASSERT_TRUE(engine_->scenes().loadNow("RenderPixels"));
  frames(kProbeFrames);
  EXPECT_EQ(renderer_->quality(), RenderQuality::Low);
  EXPECT_NE(choice(mark).find("measured in a new scene"), std::string::npos) << choice(mark);
  renderer_->setFrameTimeStandIn(4);
  ASSERT_TRUE(engine_->scenes().loadNow("RenderPixels"));
  frames(kProbeFrames);
  EXPECT_EQ(renderer_->quality(), RenderQuality::Low);
}

// After a minute of play in view the level is measured again and may climb.
TEST_F(AutomaticQualityTest, IsMeasuredAgainAfterAMinuteOfPlay) {
  renderer_->setFrameTimeStandIn(16);  // fits, without room for more
  frames(kProbeFrames);
  ASSERT_EQ(renderer_->quality(), firstGuess_);
  renderer_->setRasterization(false);  // the stand-in's frames, not the pixels, count
  const size_t mark = log().total();
  frames(60000 / 16 - kProbeFrames);
  EXPECT_EQ(renderer_->quality(), firstGuess_);
  EXPECT_EQ(choice(mark), "");
  renderer_->setFrameTimeStandIn(5);
  for (int i = 0; i < 1000 && choice(mark).empty(); ++i) frames(1);
  EXPECT_EQ(renderer_->quality(), RenderQuality::High);
  EXPECT_NE(choice(mark).find("measured in a minute of play"), std::string::npos) << choice(mark);
}

// The player's choice ends the probing.
TEST_F(AutomaticQualityTest, APickedLevelIsKept) {
  renderer_->setFrameTimeStandIn(30);
  renderer_->setQuality(RenderQuality::High);
  frames(kProbeFrames);
  EXPECT_EQ(renderer_->quality(), RenderQuality::High);
  EXPECT_FALSE(renderer_->automaticQuality());
}

// Lowered by a burst of slow frames, the render scale climbs back to full size
// when frames cost little, paced by vsync or not, and stays down when they take
// most of the frame.
TEST_F(AutomaticQualityTest, TheRenderScaleClimbsBackWhenFramesCostLittle) {
  renderer_->setRasterization(false);  // the stand-in's frames, not the pixels, count
  const struct {
    double ms;
    bool paced;
    bool climbs;
  } cases[] = {{5, false, true}, {5, true, true}, {15, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ms << " ms" << (c.paced ? ", paced" : ""));
    renderer_->setQuality(RenderQuality::Medium);
    renderer_->setFrameTimeStandIn(30);
    frames(120);
    ASSERT_EQ(renderer_->renderScale(), qualitySettings(RenderQuality::Medium).minimumScale);
    renderer_->setFrameTimeStandIn(c.ms, c.paced);
    frames(600);
    if (c.climbs)
      EXPECT_EQ(renderer_->renderScale(), 1.0f);
    else
      EXPECT_EQ(renderer_->renderScale(), qualitySettings(RenderQuality::Medium).minimumScale);
  }
}

}  // namespace
