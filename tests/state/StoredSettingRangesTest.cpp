// The game's stored settings checked to their ranges when a game starts: a damaged value
// costs only its own key, and progress can never lock every mission.

#include <gtest/gtest.h>

#include <fstream>

#include "menus/MenuFixture.h"
#include "platform/core/Settings.h"
#include "support/TestEngine.h"

using testing_support::TempDir;

TEST(StoredSettingRangesTest, EachKeyOutsideItsRangeTakesItsDefault) {
  TempDir dir;
  std::ofstream(dir.path() / "settings.json")
      << R"({"unlockedLevels": 0, "rateUs": 3, "car1": 1, "car2": -1, "currency": -50,
             "tutorial": 1, "privacy": 7, "renderQuality": 9, "windowWidth": 100000})";
  const engine::Settings s(dir.path());
  EXPECT_EQ(s.all(), (std::map<std::string, int>{{"unlockedLevels", 1},
                                                 {"rateUs", 0},
                                                 {"car1", 1},
                                                 {"car2", 0},
                                                 {"currency", 0},
                                                 {"tutorial", 1},
                                                 {"privacy", 0},
                                                 {"renderQuality", -1},
                                                 {"windowWidth", 1280}}));
}

class StoredProgressTest : public MenuFixture {};

// A stored 0 (or less) once locked every level for good: level 1 is open again.
TEST_F(StoredProgressTest, AStoredZeroStillOpensLevelOne) {
  for (const char* stored : {"0", "-4", "1000000"}) {
    SCOPED_TRACE(stored);
    TempDir dir;
    std::ofstream(dir.path() / "settings.json")
        << "{\"unlockedLevels\": " << stored << ", \"tutorial\": 1}";
    testing_support::TestEngine game(dir.path());
    game.load("LevelSelection");
    EXPECT_FALSE(game.at("Canvas/Levels/Level1/Lock").activeInHierarchy());
    EXPECT_TRUE(game.at("Canvas/Levels/Level2/Lock").activeInHierarchy());
    EXPECT_TRUE(game.at("Canvas/Levels/Level1").getComponent<engine::Button>()->click());
    EXPECT_FALSE(game.at("Panels/LevelLocked").activeInHierarchy());
    EXPECT_TRUE(game.at("Panels/Loading").activeInHierarchy());
    EXPECT_EQ(game->settings().getInt("tutorial", 0), 1) << "the other keys are kept";
  }
}
