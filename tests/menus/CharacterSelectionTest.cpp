// The hero selection: the roster on the stage, locks by "car1".."car3", the
// unlock panels, and the chosen hero handed to the gameplay scene.

#include "menus/CharacterSelection.h"
#include "menus/MenuFixture.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"

// Plays the hero selection through its real scene, mostly by clicking canvas buttons, and reads
// back which objects are shown. The tests step through a roster of four, with hero 1 open from the
// start and the others locked by stored flags. Settings have to be written before the step that
// shows a hero, because the lock is looked up at that moment. A choice reaches the next scene
// through GameConstants::activeCharacter.
class CharacterSelectionTest : public MenuFixture {
 protected:
  void open() { engine.load("CharacterSelection"); }
  CharacterSelection& controller() { return component<CharacterSelection>("CharacterManager"); }
  // The roster entry shown, 1-based; 0 when none or several.
  int heroShown() {
    // A second visible hero turns the result into -1, which then sticks and comes back as 0. With
    // heroes 2 and 4 shown it goes 2, -1, 0, so a match with one number also proves that the rest
    // are hidden.
    int shownHero = 0;
    for (int k = 1; k <= 4; ++k)
      if (shown("Roster/Hero" + std::to_string(k))) shownHero = shownHero ? -1 : k;
    return shownHero < 0 ? 0 : shownHero;
  }
  // Returns the lock's state and also checks that Unlock appears with it and Select appears
  // without it.
  bool lockedDisplay() {
    const bool locked = shown("Canvas/Lock");
    EXPECT_EQ(shown("Canvas/Unlock"), locked);
    EXPECT_EQ(shown("Canvas/Select"), !locked);
    return locked;
  }
};

TEST_F(CharacterSelectionTest, OpensOnTheFirstHeroWithOneClickWhateverWasChosenBefore) {
  GameConstants::activeCharacter = 2;
  const size_t mark = logMark();
  open();
  EXPECT_EQ(controller().currentCharacter, 1);
  EXPECT_EQ(heroShown(), 1);
  EXPECT_FALSE(lockedDisplay());
  // Opening writes the same kind of line as a step forward, here one that lands on hero 1.
  EXPECT_TRUE(loggedSince(mark, "next 1"));
}

TEST_F(CharacterSelectionTest, StepsRoundTheRosterBothWays) {
  open();
  // Goes past hero 4 back to 1, and ends on 2 so that the Prev clicks below cross the other end
  // from 1 to 4.
  for (int expected : {2, 3, 4, 1, 2}) {
    click("Canvas/Next");
    EXPECT_EQ(controller().currentCharacter, expected);
    EXPECT_EQ(heroShown(), expected);
  }
  const size_t mark = logMark();
  for (int expected : {1, 4, 3}) {
    click("Canvas/Prev");
    EXPECT_EQ(heroShown(), expected);
  }
  EXPECT_TRUE(loggedSince(mark, "prev 4"));
  EXPECT_TRUE(loggedSince(mark, "prev 3"));
}

TEST_F(CharacterSelectionTest, LockedHeroesShowTheLockAndOnlyTheirStoredFlagOpensThem) {
  engine->settings().setInt("car2", 1);  // hero 3 only
  open();
  // Indexed by hero number minus one. Flag carN opens hero N + 1, so car2 opens hero 3 while
  // heroes 2 and 4 stay locked.
  const bool locked[] = {false, true, false, true};
  for (int k = 2; k <= 4; ++k) {
    click("Canvas/Next");
    EXPECT_EQ(lockedDisplay(), locked[k - 1]) << "hero " << k;
  }
  engine->settings().setInt("car1", 1);
  // The roster stands on hero 4, so two steps lead through hero 1 to hero 2 without reloading the
  // scene.
  click("Canvas/Next");
  click("Canvas/Next");
  EXPECT_EQ(heroShown(), 2);
  EXPECT_FALSE(lockedDisplay()) << "read afresh on each step";
}

TEST_F(CharacterSelectionTest, EachLockedHeroOpensItsOwnUnlockPanel) {
  open();
  // Called directly because the Unlock button is hidden while an open hero is shown.
  controller().unlockCharacter();  // hero 1: nothing to unlock
  for (int k = 2; k <= 4; ++k) EXPECT_FALSE(shown("Panels/Unlock" + std::to_string(k)));

  for (int k = 2; k <= 4; ++k) {
    const std::string panel = "Panels/Unlock" + std::to_string(k);
    click("Canvas/Next");
    click("Canvas/Unlock");
    EXPECT_TRUE(shown(panel)) << k;
    // The lock gives way to the panel while it is open and has to return when the panel closes.
    EXPECT_FALSE(shown("Canvas/Lock")) << k;
    for (int other = 2; other <= 4; ++other) {
      if (other != k) {
        EXPECT_FALSE(shown("Panels/Unlock" + std::to_string(other)));
      }
    }
    click(panel + "/Card/Close");
    EXPECT_FALSE(shown(panel));
    EXPECT_TRUE(shown("Canvas/Lock"));
  }
}

TEST_F(CharacterSelectionTest, SelectingRecordsTheHeroAndGoingBackDoesNot) {
  // Opens hero 2, without which Select would not be shown for it.
  engine->settings().setInt("car1", 1);
  open();
  click("Canvas/Next");
  click("Canvas/Back");
  engine.step();
  EXPECT_EQ(scene(), "MainMenu");
  // Hero 2 was on show when Back was clicked, so browsing alone does not record a choice.
  EXPECT_EQ(GameConstants::activeCharacter, 1);

  engine.load("CharacterSelection");
  click("Canvas/Next");
  click("Canvas/Select");
  engine.step();
  EXPECT_EQ(scene(), "LevelSelection");
  EXPECT_EQ(GameConstants::activeCharacter, 2);
}

TEST_F(CharacterSelectionTest, TheBackKeyClosesAnOpenPanelBeforeItLeaves) {
  open();
  click("Canvas/Next");
  click("Canvas/Unlock");
  auto* input = engine->subsystem<engine::Input>();
  // One full key press: the button is released and stepped again, so that the next call counts as
  // a new press.
  auto back = [&] {
    input->setButton("Cancel", true);
    engine.step();
    input->setButton("Cancel", false);
    engine.step();
  };
  back();
  EXPECT_FALSE(shown("Panels/Unlock2"));
  EXPECT_EQ(scene(), "CharacterSelection") << "the back button lay under the panel";
  back();
  EXPECT_EQ(scene(), "MainMenu");
}
