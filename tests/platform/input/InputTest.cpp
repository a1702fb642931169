/*
 * Feeds button, key, axis and pointer changes into the engine's Input and checks what the game
 * reads from them frame by frame. Button and pointer changes wait for the next step(), which turns
 * them into presses and releases that last one frame, while a position given to setAxis reads back
 * at once. The order of set calls and steps is therefore part of each test.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

using engine::Input;
using engine::InputSource;
using engine::Vec2;

namespace {

// The engine is declared before the reference because members are initialised in that order and
// the reference is taken from the running engine.
struct InputFixture : ::testing::Test {
  testing_support::TestEngine t;
  Input& in = *t->subsystem<Input>();
};

TEST_F(InputFixture, ATapBetweenTwoFramesReadsAsDownAndUpInTheNextFrame) {
  t.step();
  in.setButton("Fire2", true);
  in.setButton("Fire2", false);
  EXPECT_FALSE(in.buttonDown("Fire2"));  // not before the frame begins
  t.step();
  EXPECT_TRUE(in.buttonDown("Fire2"));
  // Both edges survive although the button ended up released, so a tap shorter than a frame is not
  // lost.
  EXPECT_TRUE(in.buttonUp("Fire2"));
  EXPECT_FALSE(in.button("Fire2"));
  t.step();
  EXPECT_FALSE(in.buttonDown("Fire2"));
  EXPECT_FALSE(in.buttonUp("Fire2"));
}

TEST_F(InputFixture, APressUsedUpReadsNeitherDownNorUpButTheNextPressDoes) {
  in.setButton("Cancel", true);
  t.step();
  ASSERT_TRUE(in.buttonDown("Cancel"));
  // Using up a press hides its down edge at once and later its release, but not the held state.
  // The mark ends with that press: the next one gives both edges again.
  in.consumeButton("Cancel");
  EXPECT_FALSE(in.buttonDown("Cancel"));
  EXPECT_TRUE(in.button("Cancel")) << "still held";
  in.setButton("Cancel", false);
  t.step();
  EXPECT_FALSE(in.buttonUp("Cancel")) << "the release of a used press";
  in.setButton("Cancel", true);
  t.step();
  EXPECT_TRUE(in.buttonDown("Cancel"));
  in.setButton("Cancel", false);
  t.step();
  EXPECT_TRUE(in.buttonUp("Cancel"));
}

TEST_F(InputFixture, AButtonStaysHeldWhileAnySourceHoldsIt) {
  in.setButton("Fire2", true, InputSource::Keyboard);
  in.setButton("Fire2", true, InputSource::OnScreen);
  t.step();
  EXPECT_TRUE(in.buttonDown("Fire2"));
  // Each source's hold is kept apart, so this release gives no up edge while the on-screen one
  // still holds; only the last release does.
  in.setButton("Fire2", false, InputSource::Keyboard);
  t.step();
  EXPECT_TRUE(in.button("Fire2"));
  EXPECT_FALSE(in.buttonUp("Fire2"));
  in.setButton("Fire2", false, InputSource::OnScreen);
  t.step();
  EXPECT_TRUE(in.buttonUp("Fire2"));
}

TEST_F(InputFixture, AnAxisReadsItsStrongestSourceAndMotionLastsOneFrame) {
  in.setAxis("Horizontal", 0.3f, InputSource::Keyboard);
  // Strongest means largest in size, whatever the sign: -0.8 beats 0.3, and once it falls to 0 the
  // keyboard's 0.3 shows again.
  in.setAxis("Horizontal", -0.8f, InputSource::OnScreen);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), -0.8f);
  in.setAxis("Horizontal", 0, InputSource::OnScreen);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.3f);

  in.addAxisDelta("Mouse X", 0.5f);
  in.addAxisDelta("Mouse X", 0.25f);
  // Motion is gathered until the frame begins: 0.5 + 0.25 reads as 0.75 for one frame and then as
  // 0.
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0);
  t.step();
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0.75f);
  t.step();
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0);
  EXPECT_FLOAT_EQ(in.axis("Unknown"), 0);
}

TEST_F(InputFixture, FingersAreListedUntilTheFrameOfTheirRelease) {
  in.setPointer(1, {100, 50}, true);
  in.setPointer(2, {900, 400}, true);
  t.step();
  ASSERT_EQ(in.pointers().size(), 2u);
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), Vec2(900, 400));  // the last finger pressed leads

  in.setPointer(2, {910, 400}, false);
  t.step();
  auto ps = in.pointers();
  ASSERT_EQ(ps.size(), 2u);
  EXPECT_TRUE(ps[1].releasedThisFrame);
  EXPECT_FALSE(ps[1].held);
  EXPECT_TRUE(in.pointerHeld());  // finger 1 is still down

  in.setPointer(1, {100, 50}, false);
  t.step();
  // Finger 2 was listed for its release frame only and is gone; the one entry left is finger 1 in
  // its own release frame.
  EXPECT_EQ(in.pointers().size(), 1u);
  EXPECT_TRUE(in.pointerUp());
  t.step();
  EXPECT_TRUE(in.pointers().empty());
  EXPECT_FALSE(in.pointerHeld());
}

TEST_F(InputFixture, ALookControlCountsAsAHeldPointer) {
  // No finger is placed here; the look control alone makes pointerHeld() true.
  in.setLookHeld(true);
  t.step();
  EXPECT_TRUE(in.pointerHeld());
  in.setLookHeld(false);
  t.step();
  EXPECT_FALSE(in.pointerHeld());
}

// A modal layer (a full-screen ad) takes the input: the game reads nothing while
// it is up, and nothing pressed under it leaks out when it goes.
TEST_F(InputFixture, AModalLayerTakesTheInputFromTheGame) {
  in.setKey("W", true);  // held as the layer comes up
  in.setAxis("Horizontal", 1, InputSource::Gamepad);
  t.step();
  ASSERT_TRUE(in.key("W"));
  // The layer takes effect at once, without a step: the held key and the stick read as idle
  // straight away.
  in.setModal(true);
  EXPECT_FALSE(in.key("W"));
  EXPECT_EQ(in.axis("Horizontal"), 0);
  in.setPointer({100, 100}, true);
  in.setButton("Submit", true);
  in.addAxisDelta("Mouse X", 5);
  t.step();
  EXPECT_FALSE(in.pointerDown());
  EXPECT_FALSE(in.buttonDown("Submit"));
  EXPECT_TRUE(in.pointers().empty());
  EXPECT_EQ(in.axis("Mouse X"), 0);
  {
    // The real state can be read only while this object lives, so the block must close before the
    // checks on what the game sees.
    Input::ModalPass layer(in);  // the layer's own controls read the real state
    EXPECT_TRUE(in.pointerDown());
    EXPECT_TRUE(in.buttonDown("Submit"));
    ASSERT_EQ(in.pointers().size(), 1u);
    EXPECT_TRUE(in.pointers()[0].pressedThisFrame);
  }
  in.setModal(false);
  EXPECT_FALSE(in.pointerHeld()) << "a press under the layer stays the layer's";
  EXPECT_FALSE(in.buttonDown("Submit"));
  // W is still physically down, but a key held while the layer was up stays hidden from the game
  // until it is released and pressed again.
  EXPECT_FALSE(in.key("W"));
  EXPECT_EQ(in.axis("Horizontal"), 1) << "a stick's position is state, read again";
  EXPECT_EQ(in.axis("Mouse X"), 0) << "motion under the layer is the layer's";
  // These releases belong to presses the layer has taken, so the game must not see an up edge
  // without a matching down.
  in.setPointer({100, 100}, false);
  in.setButton("Submit", false);
  in.setKey("W", false);
  t.step();
  EXPECT_FALSE(in.pointerUp()) << "nor its release";
  EXPECT_FALSE(in.buttonUp("Submit"));
  EXPECT_FALSE(in.keyUp("W"));
  in.setKey("W", true);
  in.setPointer({100, 100}, true);
  t.step();
  EXPECT_TRUE(in.keyDown("W")) << "pressed again after the layer: the game's";
  EXPECT_TRUE(in.pointerDown());
}

}  // namespace
