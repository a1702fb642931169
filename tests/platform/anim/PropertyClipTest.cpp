// Interface animations: clips on an overlay's active flag, scale and reflected
// number fields, driven by the fader's two parameters.

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Offers a clip both kinds of target: a plain number, and a single element of a larger value.
class FadeImage : public Component {
 public:
  float alpha = 0;
  Color tint{1, 1, 1, 0};
  // Clip tracks address fields by these names, so renaming one here would cut it off from the
  // clips that animate it.
  static void reflect(TypeBuilder<FadeImage>& t) {
    t.field("alpha", &FadeImage::alpha).field("tint", &FadeImage::tint);
  }
};

}  // namespace

SKY_COMPONENT(FadeImage)

namespace {

class PropertyClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.load("AnimFaderTest");
    anim = engine.world().findPath("Fader")->getComponent<Animator>();
    overlay = engine.world().findPath("Fader/Overlay");
    image = overlay->getComponent<FadeImage>();
  }
  TestEngine engine{{.frameTime = 1.0f / 64}};
  Animator* anim = nullptr;
  SceneObject* overlay = nullptr;
  FadeImage* image = nullptr;
};

TEST_F(PropertyClipTest, StartShowsAndFadesInResumeFadesOutAndHides) {
  engine.step(5);
  EXPECT_FALSE(overlay->activeSelf()) << "the clear state animates nothing";
  anim->setBool("start", true);
  engine.step(16);  // 0.25 s of the 0.5 s fade in
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_NEAR(image->alpha, 0.5f, 1e-5);
  EXPECT_NEAR(image->tint.a, 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(image->tint.r, 1) << "only the animated element changes";
  // The scale is at 0.75 half way and reaches 1 with the end of the fade in.
  EXPECT_NEAR(overlay->transform().localScale().x, 0.75f, 1e-5);
  engine.step(40);
  EXPECT_FLOAT_EQ(image->alpha, 1);
  anim->setBool("start", false);
  anim->setBool("resume", true);
  engine.step(16);
  EXPECT_EQ(anim->stateName(), "Uncovering");
  EXPECT_NEAR(image->alpha, 0.5f, 1e-5);
  EXPECT_TRUE(overlay->activeSelf());
  // The 1 was left by the fade in. The clip of this state has no track for the scale, so nothing
  // writes it.
  EXPECT_FLOAT_EQ(overlay->transform().localScale().x, 1)
      << "a property the clip leaves out keeps its value";
  // 16 + 20 frames go past the 32 of a half-second fade, so the clip has reached its end and
  // switched the overlay off.
  engine.step(20);
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(PropertyClipTest, MissingTargetIsAContentErrorNotACrash) {
  // overlay and image dangle from here on, so the rest of the test uses only the animator and the
  // log.
  engine.world().destroyImmediate(*overlay);
  const size_t before = log().lines().size();
  anim->setBool("start", true);
  engine.step(10);
  int reports = 0;
  for (size_t i = before; i < log().lines().size(); ++i)
    reports += log().lines()[i].find("Fader (Animator): animated object \"Overlay\" is missing") !=
               std::string::npos;
  // Ten frames with the target gone give one line, not one per frame.
  EXPECT_EQ(reports, 1);
}

}  // namespace
