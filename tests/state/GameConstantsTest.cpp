#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Globals.h"
#include "state/GameConstants.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

class GameConstantsTest : public ::testing::Test {
 protected:
  // Resetting before as well as after keeps a test independent of whatever ran earlier in the
  // process.
  void SetUp() override { GameConstants::reset(); }
  void TearDown() override { GameConstants::reset(); }
};

// Each case runs in a process of its own, so what the driver reads before anything runs is what a
// new process starts with. Tests rely on reset() to get it back.
TEST(GameConstantsResetTest, GivesBackEveryCounterAndFlagANewProcessStartsWith) {
  const auto& entries = Globals::instance().entries();
  std::vector<Json> fresh;
  for (const Globals::Entry& e : entries) fresh.push_back(e.get());
  int changed = 0;
  for (const Globals::Entry& e : entries) {
    const Json now = e.get();
    if (now.is_boolean()) {
      ASSERT_EQ(e.set(!now.get<bool>()), "") << e.name;
    } else if (now.is_number_integer()) {
      ASSERT_EQ(e.set(now.get<int>() + 7), "") << e.name;
    } else {
      continue;  // the stored-setting key names and the store link: names, not state
    }
    ++changed;
  }
  ASSERT_GT(changed, 0);
  GameConstants::reset();
  for (size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(entries[i].get(), fresh[i]) << entries[i].name;
}

TEST_F(GameConstantsTest, RateLinkIsJoinedOnceFromTheApplicationSettings) {
  TempDir data;
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the engine starts.
  std::ofstream(data.path() / "config.json")
      << R"({"packageName": "com.example.hero", "storeDetailsPrefix": "https://shop.example/details"})";
  {
    TestEngine engine(data.path());
    engine->start("FaderTest");
    EXPECT_EQ(GameConstants::packageName, "com.example.hero");
    EXPECT_EQ(GameConstants::rateUsLink, "https://shop.example/details?id=com.example.hero");
  }
  // A second engine in the same process does not join it again.
  TestEngine other;
  // Runs without the custom settings, yet the link keeps the first engine's values and a single
  // "?id=" part.
  other->start("FaderTest");
  EXPECT_EQ(GameConstants::rateUsLink, "https://shop.example/details?id=com.example.hero");
}

// Depends on the reset in SetUp: a link already joined by an earlier test would be kept instead of
// built from the defaults.
TEST_F(GameConstantsTest, DefaultsComeFromTheShippedConfiguration) {
  TestEngine engine;
  engine->start("FaderTest");
  EXPECT_EQ(GameConstants::rateUsLink, std::string(GameConstants::kDefaultStoreDetailsPrefix) +
                                           "?id=" + GameConstants::kDefaultPackageName);
}

TEST_F(GameConstantsTest, LevelResetClearsOnlyThePerLevelState) {
  // Each value is moved away from its starting value first, so that both clearing and keeping can
  // be told apart.
  GameConstants::activeLevel = 4;
  GameConstants::activeCharacter = 2;
  GameConstants::rateUsCount = 1;
  GameConstants::joystickCheck = GameConstants::isFlying = GameConstants::enterCarCheck = true;
  GameConstants::firstTimeCheck = true;
  GameConstants::isLevelComplete = GameConstants::isLevelFail = GameConstants::isAttacking = true;
  GameConstants::isCarryingPatient = GameConstants::firstObjectiveCleared = true;
  GameConstants::hitCount = 3;
  GameConstants::enemyDeadCount = 5;
  GameConstants::resetLevelState();
  EXPECT_FALSE(GameConstants::isLevelComplete || GameConstants::isLevelFail ||
               GameConstants::isAttacking || GameConstants::isCarryingPatient ||
               GameConstants::firstObjectiveCleared);
  EXPECT_EQ(GameConstants::hitCount, 0);
  EXPECT_EQ(GameConstants::enemyDeadCount, 0);
  EXPECT_EQ(GameConstants::activeLevel, 4);
  EXPECT_EQ(GameConstants::activeCharacter, 2);
  EXPECT_EQ(GameConstants::rateUsCount, 1);
  EXPECT_TRUE(GameConstants::joystickCheck && GameConstants::isFlying &&
              GameConstants::enterCarCheck && GameConstants::firstTimeCheck);
}

// Two ways to lose in one moment (the clock's last second as the hero drowns): the panel
// tells of the one that ended the level first, and the next level starts with none.
TEST_F(GameConstantsTest, TheFirstLossRecordedIsTheOneKept) {
  GameConstants::failLevel(FailCause::TimeUp);
  GameConstants::noteFailure(FailCause::Drowned);
  GameConstants::failLevel(FailCause::HeroDied);
  EXPECT_EQ(GameConstants::failCause, FailCause::TimeUp);
  EXPECT_TRUE(GameConstants::isLevelFail);
  GameConstants::resetLevelState();
  EXPECT_EQ(GameConstants::failCause, FailCause::None);
  GameConstants::noteFailure(FailCause::Drowned);
  EXPECT_EQ(GameConstants::failCause, FailCause::Drowned);
  EXPECT_FALSE(GameConstants::isLevelFail) << "a noted cause alone does not end the level";
}

TEST_F(GameConstantsTest, RecordSurvivesSceneChanges) {
  TestEngine engine;
  engine->start("FaderTest");
  GameConstants::activeLevel = 7;
  engine->scenes().requestLoad("FaderTest");
  // The load is only requested above; these frames let it take place.
  engine.step(2);
  EXPECT_EQ(GameConstants::activeLevel, 7);
}

}  // namespace
