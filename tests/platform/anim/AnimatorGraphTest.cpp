// The state machine through the headless engine: transitions, any-state
// transitions, blend weights, clip events and the pause.

#include <gtest/gtest.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Counts the combo's end-of-attack event and ends the attack, as the hero's combo does.
class ComboReceiver : public Component {
 public:
  // Belongs to one test's receiver. The event tests compare it with the exact number of times a
  // clip should have passed its event.
  int calls = 0;
  // Runs when a clip event names "return1". Clearing Attack1 here is what keeps the attack from
  // being entered again once the graph is back in Idle, so calls stays at 1 in the event test.
  void return1() {
    ++calls;
    getComponent<Animator>()->setBool("Attack1", false);
  }
  // Events name their operation by string, so the name registered here has to match the one in the
  // clip's event list.
  static void reflect(TypeBuilder<ComboReceiver>& t) { t.op("return1", &ComboReceiver::return1); }
};

// Frame counts in the tests turn directly into clip times: 16 steps are 0.25 s, 32 are 0.5 s and
// 64 are one second.
constexpr float kDt = 1.0f / 64;  // exact in binary, so clip times land on their keys

class AnimatorGraphTest : public ::testing::Test {
 protected:
  // The receiver sits on the same object as the animator because return1 looks the animator up
  // with getComponent.
  void SetUp() override {
    SceneObject& hero = engine.world().create("Hero");
    hero.setActive(false);  // so that the animator wakes with its fields set
    receiver = hero.addComponent<ComboReceiver>();
    anim = hero.addComponent<Animator>();
    anim->humanoid = true;
    anim->graph = "TestCombo";
    hero.setActive(true);
    // The entry state is current as soon as the object is active, before a frame is stepped. A
    // failure here ends the setup and gtest skips the test body, so arm is not used while still
    // null.
    ASSERT_EQ(anim->stateName(), "Idle");
    arm = anim->boneTransform(HumanBone::LeftUpperArm);
  }
  // Brings the pitch into a signed range so it can be compared with the poses: 300 degrees becomes
  // -60, the arm angle of Walk, while 30 stays 30.
  float armPitch() const {
    float x = arm->localEulerAngles().x;
    return x > 180 ? x - 360 : x;
  }

  // The raw pointers below lead into this engine's world, so they are of use only as long as it
  // lives.
  TestEngine engine{{.frameTime = kDt}};
  ComboReceiver* receiver = nullptr;
  Animator* anim = nullptr;
  Transform* arm = nullptr;
};

TEST_F(AnimatorGraphTest, FloatConditionTransitionBlendsOverItsBlendTime) {
  engine.step(3);
  EXPECT_NEAR(armPitch(), 30, 1e-3) << "Idle holds the arm at 30 degrees";
  anim->setFloat("speed", 1);
  // The step that takes the transition also advances the blend by one frame, so the weight is
  // already 1/32 here and not 0.
  engine.step(1);
  EXPECT_EQ(anim->stateName(), "Walk");
  EXPECT_EQ(anim->sourceStateName(), "Idle");
  EXPECT_NEAR(anim->blendWeight(), kDt / 0.5f, 1e-5);
  engine.step(15);  // 16 frames of a 32-frame blend
  EXPECT_NEAR(anim->blendWeight(), 0.5f, 1e-5);
  // Idle's 30 plus half of the 90 degree way down to Walk's -60 gives -15.
  EXPECT_NEAR(armPitch(), 30 + 0.5f * (-60 - 30), 1e-2) << "half way between the two poses";
  // The hips go from 0.95 in Idle to 0.75 in Walk, so half way they are at 0.85.
  EXPECT_NEAR(anim->boneTransform(HumanBone::Hips)->localPosition().y, 0.95f - 0.1f, 1e-4);
  // 1 + 15 + 16 makes the full 32 frames. With the blend complete the source state is dropped, and
  // its name reads as empty.
  engine.step(16);
  EXPECT_FLOAT_EQ(anim->blendWeight(), 1);
  EXPECT_EQ(anim->sourceStateName(), "");
  EXPECT_NEAR(armPitch(), -60, 1e-3);
  EXPECT_NEAR(anim->boneTransform(HumanBone::Hips)->localPosition().y, 0.75f, 1e-5);
}

TEST_F(AnimatorGraphTest, ClipPoseAtAGivenTime) {
  anim->setBool("Attack1", true);
  engine.step(16);  // 0.25 s into the swing: half way from 0 to 90 degrees
  EXPECT_EQ(anim->stateName(), "Attack1");
  EXPECT_NEAR(anim->stateTime(), 0.25f, 1e-6);
  EXPECT_NEAR(armPitch(), 45, 1e-3);
  // 24 frames are 0.375 s, three quarters of the way to the 90 degrees reached at 0.5 s, hence
  // 67.5.
  engine.step(8);
  EXPECT_NEAR(armPitch(), 67.5f, 1e-3);
}

// The event lies at 0.5 s, which is frame 32. Only the unpaused frames count towards it: 20 before
// the pause, then 11, then 1.
TEST_F(AnimatorGraphTest, EventFiresOnceAtItsPointAndPauseHoldsIt) {
  anim->setBool("Attack1", true);
  engine.step(20);
  engine->clock().setTimeScale(0);
  // At normal speed 200 frames would be over three seconds, well past the event, so a count of 0
  // shows that paused frames do not advance the clip.
  engine.step(200);
  EXPECT_EQ(receiver->calls, 0);
  EXPECT_NEAR(anim->stateTime(), 20 * kDt, 1e-6) << "the pause holds the clip";
  engine->clock().setTimeScale(1);
  engine.step(11);  // 31 frames: just before 0.5 s
  EXPECT_EQ(receiver->calls, 0);
  engine.step(1);
  EXPECT_EQ(receiver->calls, 1);
  engine.step(200);  // the attack ends, back to Idle, Attack1 stays false
  EXPECT_EQ(receiver->calls, 1);
  EXPECT_EQ(anim->stateName(), "Idle");
}

TEST_F(AnimatorGraphTest, EventOnALoopingClipFiresOncePerLoopWithItsArguments) {
  auto g = std::make_shared<AnimatorGraph>();
  AnimatorState loop;
  loop.name = "Loop";
  loop.loop = true;
  // Each event holds a time, an operation name and its arguments, null meaning none. The first
  // operation is found on the receiver, the second on the animator itself.
  loop.events = {{0.25f, "return1", nullptr}, {0.5f, "setFloat", Json::array({"speed", 0.5})}};
  std::vector<std::string> errors;
  loop.clip = engine->subsystem<AnimationSystem>()->library().clip("TestSwing", errors);
  g->states.push_back(loop);
  // Replaces the graph from the setup. The new one declares no parameters, yet the value written
  // by the setFloat event can be read back below.
  anim->useGraph(g);
  // The 192 frames pass the first event at 0.25, 1.25 and 2.25 s, which gives three calls.
  engine.step(64 * 3);  // three loops of one second
  EXPECT_EQ(receiver->calls, 3);
  EXPECT_EQ(anim->getFloat("speed"), 0.5f);
}

TEST_F(AnimatorGraphTest, AnyStateTransitionLeavesEveryStateButDoesNotRestartItsTarget) {
  anim->setBool("Attack1", true);
  engine.step(4);
  anim->setBool("isDead", true);
  engine.step(1);
  EXPECT_EQ(anim->stateName(), "Dead");
  EXPECT_EQ(anim->sourceStateName(), "Attack1");
  // isDead stays true all this time. State time counts the frame that entered Dead as well, so 1 +
  // 30 makes 31 frames; a restart would have set it back.
  engine.step(30);
  EXPECT_EQ(anim->stateName(), "Dead");
  EXPECT_NEAR(anim->stateTime(), 31 * kDt, 1e-6) << "Dead is not re-entered while isDead holds";
}

TEST_F(AnimatorGraphTest, TransitionDuringABlendBlendsFromTheHeldPose) {
  anim->setFloat("speed", 1);
  engine.step(16);  // half way from Idle to Walk: arm at -15
  anim->setBool("isDead", true);
  engine.step(1);
  EXPECT_EQ(anim->stateName(), "Dead");
  EXPECT_EQ(anim->sourceStateName(), "") << "the interrupted blend is held as a pose";
  // The new blend lasts 0.25 s, or 16 frames, so its first frame gives 1/16.
  EXPECT_NEAR(anim->blendWeight(), kDt / 0.25f, 1e-5);
  // The tolerance is wide because that first sixteenth has already moved the arm a little from -15
  // towards the pose of Dead.
  EXPECT_LT(std::abs(armPitch() + 15), 3) << "starts from where the interrupted blend was";
}

TEST_F(AnimatorGraphTest, DisabledAnimatorHoldsAndRestartsAtEntryWhenEnabled) {
  anim->setBool("Attack1", true);
  engine.step(10);
  anim->setEnabled(false);
  const float held = armPitch();
  engine.step(10);
  EXPECT_FLOAT_EQ(armPitch(), held);
  // Cleared while the animator is off, so that a restart at the entry state has no reason to leave
  // Idle again in the step below.
  anim->setBool("Attack1", false);
  anim->setEnabled(true);
  engine.step(1);
  EXPECT_EQ(anim->stateName(), "Idle");
}

TEST_F(AnimatorGraphTest, ObjectShownAgainStartsWithTheGraphsStartingValues) {
  anim->setFloat("speed", 2);
  anim->setEnabled(false);
  anim->setEnabled(true);
  EXPECT_EQ(anim->getFloat("speed"), 2) << "switching the animator off and on keeps parameters";
  // Deactivating the whole object goes further than disabling the component: the parameters return
  // to the graph's values, here speed to 0.
  anim->object().setActive(false);
  anim->object().setActive(true);
  EXPECT_EQ(anim->getFloat("speed"), 0);
}

TEST_F(AnimatorGraphTest, SpeedScalesPlaybackAndZeroHolds) {
  anim->setBool("Attack1", true);
  anim->speed = 0.5f;
  // 16 frames of 1/64 s at half speed advance the clip by 0.125 s.
  engine.step(16);
  EXPECT_NEAR(anim->stateTime(), 0.125f, 1e-6);
  anim->speed = 0;
  engine.step(16);
  EXPECT_NEAR(anim->stateTime(), 0.125f, 1e-6);
}

TEST_F(AnimatorGraphTest, UnknownParameterIsReportedOnce) {
  // The log is shared and may hold lines from before, so only lines added after this point are
  // counted.
  const size_t before = log().lines().size();
  for (int i = 0; i < 3; ++i) {
    anim->setBool("atack1", true);
    anim->getBool("atack1");
  }
  // A wrong kind is refused as well as an unknown name: speed is a float, so this write leaves no
  // bool behind.
  anim->setBool("speed", true);
  int unknown = 0, wrongKind = 0;
  for (size_t i = before; i < log().lines().size(); ++i) {
    const std::string& line = log().lines()[i];
    unknown += line.find("Hero (Animator)") != std::string::npos &&
               line.find("no animator parameter \"atack1\"") != std::string::npos;
    wrongKind += line.find("\"speed\" is a float parameter") != std::string::npos;
  }
  EXPECT_EQ(unknown, 1);
  EXPECT_EQ(wrongKind, 1);
  EXPECT_FALSE(anim->bools().count("atack1"));
  // Asked only after the lines were counted, so a report made by this call cannot disturb
  // wrongKind.
  EXPECT_FALSE(anim->getBool("speed"));
}

TEST_F(AnimatorGraphTest, DeclaredParametersStartAtTheirDefaults) {
  // The counts also prove that nothing undeclared was added. They have to be changed when the test
  // graph gains or loses a parameter.
  EXPECT_EQ(anim->bools().size(), 2u);
  EXPECT_EQ(anim->floats().size(), 1u);
  EXPECT_FALSE(anim->bools().at("isDead"));
}

}  // namespace
