// The two rescue missions played through the real binary. Level 10: the gas
// tanks on the office roof blow up, the building burns and the briefing opens
// by itself; the hero takes off with the flight button, flies through the
// burning window beside the president, picks him up from his ledge, carries
// him to the hospital and wins. Level 5: the flight from the ambulance's
// accident to the hospital with the injured civilian.
// Every pick-up and finish is the game's own trigger. (Both levels' losses are
// in MissionLossesTest and GamePlayLevelsTest.)

#include <gtest/gtest.h>

#include <string>

#include "e2e/MissionPlay.h"

namespace {

constexpr float kCruise = 50;  // above every roof between the missions' places
const std::string kTen = "Levels/Level10/";

class RescuePlayTest : public MissionPlay {
 protected:
  bool carrying() { return ok({{"cmd", "globals"}})["globals"]["isCarryingPatient"].get<bool>(); }
  bool heroHeld() { return get("Hero", "Rigidbody", "isKinematic").get<bool>(); }
  void closeBriefingIfShown() {
    if (active("DialogCanvas/Dialog/Close")) click("DialogCanvas/Dialog/Close");
    step();
  }
  // Up to cruising height, across, and down onto `place` until `arrived`.
  bool flyOnto(const std::string& place, const std::function<bool()>& arrived) {
    const Point to = where(place);
    flyTo({to.x, kCruise, to.z});
    return glideTo(to, arrived);
  }
  // He is set down at the hospital: the hero stops there, and 1.2 s later the level is won.
  void dropAtHospital(const std::string& dropOff) {
    ASSERT_TRUE(active(dropOff)) << "the hospital's drop-off is shown";
    EXPECT_EQ(get("Hero/Arrow", "MyLookAt", "target"), dropOff) << "and the arrow points at it";
    ASSERT_TRUE(flyOnto(dropOff, [&] { return heroHeld(); })) << "the finish holds the hero";
    EXPECT_FALSE(active("Panels/Complete"));
    advance(1.3);
    EXPECT_TRUE(active("Panels/Complete")) << "the level is won";
    EXPECT_FALSE(active("Panels/Fail"));
    EXPECT_TRUE(ok({{"cmd", "globals"}})["globals"]["isLevelComplete"].get<bool>());
  }
};

TEST_F(RescuePlayTest, Level10ThePresidentFlownFromHisBurningWindowToTheHospital) {
  loadLevel(10);
  const std::string window = kTen + "WindowFire", rescue = kTen + "Rescue";
  EXPECT_FALSE(active(kTen + "Fire")) << "the building stands unburnt at first";
  EXPECT_FALSE(active(kTen + "Cut10"));
  EXPECT_TRUE(active(kTen + "Blast/Cam/Lens"));

  // The spark reaches the tanks: they explode, the roof and windows burn, the president shows
  // at his window.
  for (int i = 0; i < 30 && !active(kTen + "Fire"); ++i) step(6);
  EXPECT_TRUE(active(kTen + "Blast/Explosion"));
  EXPECT_TRUE(active(kTen + "Fire/Window1"));
  EXPECT_TRUE(active(kTen + "Cut10/President"));
  EXPECT_FALSE(active(window)) << "not before the game is back";
  EXPECT_FALSE(active("DialogCanvas/Dialog"));

  // Faded back from the view over the roof to the hero, with level 10's briefing and the
  // burning window beside the president to reach.
  ASSERT_TRUE(briefingOpens());
  EXPECT_FALSE(active(kTen + "Blast/Cam/Lens"));
  EXPECT_TRUE(active(window));
  EXPECT_EQ(get("Hero/Arrow", "MyLookAt", "target"), window);
  EXPECT_EQ(get("DialogCanvas/Dialog/Line", "Text", "text"),
            "Fire has Erupted on the Building Where Mr. President was having a Meeting, Rescue "
            "Him and Drop Him to The Hospital");
  EXPECT_FALSE(active("Canvas")) << "the interface waits for the briefing to close";
  closeBriefingIfShown();
  EXPECT_TRUE(active("Canvas"));

  // Into the flames at the window: held through the fade, then free, with the president to be
  // picked up beside it.
  takeOff();
  const Point w = where(window);
  flyTo({w.x, w.y, w.z - 4});
  ASSERT_TRUE(glideTo(w, [&] { return heroHeld(); })) << "the window holds the hero";
  EXPECT_FALSE(active(rescue));
  advance(1.2);
  EXPECT_TRUE(heroHeld()) << "through the fade";
  advance(0.2);
  EXPECT_FALSE(heroHeld());
  ASSERT_TRUE(active(rescue));
  EXPECT_EQ(get("Hero/Arrow", "MyLookAt", "target"), rescue);
  ASSERT_TRUE(glideTo(where(rescue), [&] { return carrying(); })) << "picked up";
  step(2);
  EXPECT_TRUE(active("Hero/Patient")) << "the hero carries him";
  EXPECT_FALSE(active(kTen + "Cut10")) << "and he is gone from his window";
  closeBriefingIfShown();
  dropAtHospital(kTen + "DropOff");
}

TEST_F(RescuePlayTest, Level5TheCivilianFlownFromTheAccidentToTheHospital) {
  startLevel(5);
  takeOff();
  ASSERT_TRUE(flyOnto("Levels/Level5/PickUp", [&] { return carrying(); }));
  step(2);
  EXPECT_TRUE(active("Hero/Patient")) << "the hero carries him";
  EXPECT_FALSE(active("Levels/Level5/Cut5")) << "the accident scene is gone";
  closeBriefingIfShown();
  dropAtHospital("Levels/Level5/DropOff");
}

// A player flying low over the street picks the civilian up without landing, and sets him
// down at the hospital the same way: both volumes reach a hero hovering 3 m above the ground.
TEST_F(RescuePlayTest, Level5TheCivilianPickedUpAndSetDownFromAHover) {
  startLevel(5);
  takeOff();
  // Down to 3 m a little way off on his side of it, then across at that height.
  const auto hoverInto = [&](const Point& place, float ground, const std::function<bool()>& met) {
    flyTo({place.x + (where("Hero").x < place.x ? -12 : 12), ground + 3, place.z});
    return glideTo({place.x, ground + 3, place.z}, met);
  };
  const Point pickUp = where("Levels/Level5/PickUp");
  ASSERT_TRUE(hoverInto(pickUp, where("Levels/Level5/Marker").y, [&] { return carrying(); }))
      << "picked up from the hover";
  step(2);
  EXPECT_TRUE(active("Hero/Patient"));
  closeBriefingIfShown();
  const Point dropOff = where("Levels/Level5/DropOff");
  // The drop-off's place stands 1.5 m above the step before the door.
  ASSERT_TRUE(hoverInto(dropOff, dropOff.y - 1.5f, [&] { return heroHeld(); }))
      << "the finish holds the hovering hero";
  advance(1.3);
  EXPECT_TRUE(active("Panels/Complete")) << "the level is won";
}

}  // namespace
