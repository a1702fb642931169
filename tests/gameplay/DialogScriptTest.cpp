/*
 * Checks the dialog box in the gameplay test scene: the briefing that hides the interface when a
 * level opens, and the timed lines shown later during play. Each test loads a level with play(),
 * acts on the dialog through its close button or its methods, then moves game time to just before
 * and just after a step is due. The outcome is read from the line's text, the animator's
 * "complete" flag and whether Canvas is active.
 */
#include "gameplay/DialogScript.h"
#include "gameplay/GamePlayFixture.h"
#include "gameplay/LevelManager.h"
#include "platform/ui/Text.h"

namespace {

class DialogScriptTest : public GamePlayFixture {
 protected:
  void SetUp() override {
    GamePlayFixture::SetUp();
    engine->settings().setInt("tutorial", 1);  // no tutorial panel in the way
  }
  std::string line() {
    return engine.world().findPath("Dialog/Line")->getComponent<engine::Text>()->text;
  }
  // Looked up on each call, so that it belongs to the scene play() loaded last.
  engine::Animator& anim() { return *engine.at("Dialog").getComponent<engine::Animator>(); }
  DialogScript& dialog() { return *engine.at("Dialog").getComponent<DialogScript>(); }
};

TEST_F(DialogScriptTest, BriefingHidesTheInterfaceUntilClosed) {
  play(7);
  engine.advance(7);  // the cut-scene hands over at 6.5 s
  EXPECT_TRUE(shown("Dialog"));
  EXPECT_EQ(line(), "Robbers are Trying to Loot the ATM, Stop them");
  EXPECT_FALSE(shown("Canvas"));
  engine.world().findPath("Dialog/Close")->getComponent<engine::Button>()->click();
  EXPECT_TRUE(shown("Canvas"));
  EXPECT_TRUE(anim().getBool("complete"));
}

TEST_F(DialogScriptTest, TextsAreShownAsWritten) {
  // Compares only the ending: "Gangster!" has 9 characters and "Gangsters!" has 10. A briefing
  // shorter than that would make the subtraction wrap around and substr throw.
  EXPECT_EQ(DialogScript::briefingFor(2).substr(DialogScript::briefingFor(2).size() - 9),
            "Gangster!");
  EXPECT_EQ(DialogScript::briefingFor(8).substr(DialogScript::briefingFor(8).size() - 10),
            "Gangsters!");
  EXPECT_EQ(DialogScript::briefingFor(11), "");
}

TEST_F(DialogScriptTest, UnknownLevelHidesTheInterfaceAndKeepsTheText) {
  play(11);
  engine.world().findPath("Dialog")->setActive(true);
  EXPECT_EQ(line(), "(briefing)");
  EXPECT_FALSE(shown("Canvas"));
}

TEST_F(DialogScriptTest, BriefingStartRunsOnlyOnFirstActivation) {
  play(1);
  EXPECT_FALSE(shown("Canvas"));
  // Brings the interface back first, so that a second hiding by the reactivation below would show.
  dialog().hideObjBox();
  engine.world().findPath("Dialog")->setActive(false);
  engine.world().findPath("Dialog")->setActive(true);
  EXPECT_TRUE(shown("Canvas")) << "showing it again does not hide the interface";
}

TEST_F(DialogScriptTest, TimedLinesReplaceEachOtherAndTheInterfaceReturnsAfterTheFirstChain) {
  play(1);
  dialog().hideObjBox();
  dialog().showObjBox("First");
  EXPECT_FALSE(shown("Canvas"));
  EXPECT_TRUE(anim().getBool("complete"));
  engine.advance(1);
  dialog().showObjBox("Second");
  EXPECT_EQ(line(), "Second");
  // The second line does not cancel the first one's timers: the flag it set again at 1 s is
  // cleared here by the first call's chain, and the interface also returns on the first call's
  // schedule.
  engine.advance(2.05);  // 3.05 s after the first call
  EXPECT_FALSE(anim().getBool("complete"));
  engine.advance(2.0);  // 5.05 s
  EXPECT_FALSE(shown("Canvas"));
  engine.advance(0.1);  // 5.15 s: the first chain's showCanvas
  EXPECT_TRUE(shown("Canvas"));
}

TEST_F(DialogScriptTest, ATimedLinesStepsWaitTheirFields) {
  play(1);
  dialog().hideObjBox();
  DialogScript& d = dialog();
  const std::pair<const char*, double> fields[] = {
      {"lineSeconds", 1}, {"shrinkSeconds", 0.5}, {"interfaceAfter", 0.5}};
  // The fields are set by name on the loaded component; set() returns an empty string on success.
  // The waits add up: shrinking starts at 1 s and the interface returns at 1 + 0.5 + 0.5 = 2 s, so
  // the checks fall at 0.95, 1.05, 1.95 and 2.05 s.
  for (auto [name, value] : fields)
    ASSERT_EQ(d.type().field(name)->set(d, engine::Json(value), nullptr), "") << name;
  d.showObjBox("Line");
  engine.advance(0.95);
  EXPECT_TRUE(anim().getBool("complete"));
  engine.advance(0.1);
  EXPECT_FALSE(anim().getBool("complete")) << "shrinking at 1 s";
  engine.advance(0.9);  // 1.95 s
  EXPECT_FALSE(shown("Canvas"));
  engine.advance(0.1);
  EXPECT_TRUE(shown("Canvas")) << "the interface back at 2 s";
}

}  // namespace
