// The vehicle selection: the car on the turntable follows the current number,
// the number steps 1 <-> 2, and leaving for the levels records it.

#include "menus/MenuFixture.h"
#include "menus/VehicleSelection.h"
#include "platform/ui/Text.h"

// Opens the vehicle selection with a given number and reads back the cars, the name and the
// current number. The arriving number travels in GameConstants::activeCharacter, which has to be
// set before the scene loads. A button changes the current number at once, but the cars on the
// stage follow in the next frame, so a test steps before it looks at them.
class VehicleSelectionTest : public MenuFixture {
 protected:
  void open(int arriving) {
    GameConstants::activeCharacter = arriving;
    engine.load("VehicleSelection");
    engine.step();  // the display follows the number in each frame
  }
  bool large() { return shown("Stage/Turntable/LargeCar"); }
  bool small() { return shown("Stage/Turntable/SmallCar"); }
  std::string name() { return component<engine::Text>("Canvas/CarName").getText(); }
  int current() { return component<VehicleSelection>("VehicleManager").currentCar; }
};

TEST_F(VehicleSelectionTest, ShowsTheCarOfTheNumberItArrivesWith) {
  open(2);
  EXPECT_FALSE(large());
  EXPECT_TRUE(small());
  EXPECT_EQ(name(), "VederAdid Oziza");
  open(1);
  EXPECT_TRUE(large());
  EXPECT_FALSE(small());
  EXPECT_EQ(name(), "Luxury Saloon");
}

TEST_F(VehicleSelectionTest, AHeroNumberLeavesTheStageAsPlacedUntilAStep) {
  open(3);
  EXPECT_TRUE(large());
  EXPECT_FALSE(small());
  // From 3, which is neither car, Next lands on 1 and Prev, after a fresh start, on 2.
  click("Canvas/Next");
  EXPECT_EQ(current(), 1);
  open(3);
  click("Canvas/Prev");
  engine.step();
  EXPECT_EQ(current(), 2);
  EXPECT_TRUE(small());
}

TEST_F(VehicleSelectionTest, StepsBetweenTheTwoCars) {
  open(1);
  click("Canvas/Prev");
  EXPECT_EQ(current(), 1) << "no car before the first";
  click("Canvas/Next");
  EXPECT_EQ(current(), 2);
  // Next wraps from 2 to 1, whereas Prev stops at 1.
  click("Canvas/Next");
  EXPECT_EQ(current(), 1);
}

TEST_F(VehicleSelectionTest, LeavingForTheLevelsRecordsTheCarAndGoingBackDoesNot) {
  open(1);
  click("Canvas/Next");
  click("Canvas/Back");
  engine.step();
  EXPECT_EQ(scene(), "MainMenu");
  // The number had been stepped to 2, but going back leaves the recorded 1 as it was.
  EXPECT_EQ(GameConstants::activeCharacter, 1);

  open(1);
  click("Canvas/Next");
  click("Canvas/Select");
  engine.step();
  EXPECT_EQ(scene(), "LevelSelection");
  EXPECT_EQ(GameConstants::activeCharacter, 2);
}
