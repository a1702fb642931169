// Every level lost through the real binary the ways their content allows
// besides the clock (GamePlayLevelsTest runs each timer out): the hero flown
// up to the first enemy, in front of it, and left there until its blows or
// its gun kill him; and the hero flown out over the river and dropped into it.
// And one that must not lose: standing still where level 3 puts the hero, at a
// phone's frame rate as at 60 fps, the traffic passing him by.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/MissionPlay.h"
#include "support/CaseNames.h"

using nlohmann::json;

namespace {

struct LossCase {
  int level;
  const char* enemy;  // the first enemy the hero meets; null where the level has none
  const char* ai;
};

const LossCase kLevels[] = {
    {1, "Robot", "EnemyAI"},       {2, "Gangster", "EnemyAI"},  {3, "Robot", "EnemyAI"},
    {4, "Terrorist1", "EnemyAI2"}, {5, nullptr, nullptr},       {6, "Guard1", "EnemyAI2"},
    {7, "Robber0", "EnemyAI2"},    {8, "Gangster0", "EnemyAI"}, {9, nullptr, nullptr},
    {10, nullptr, nullptr},
};

void PrintTo(const LossCase& c, std::ostream* os) {
  *os << "level " << c.level;
}

class MissionLossesTest : public MissionPlay, public ::testing::WithParamInterface<LossCase> {
 protected:
  bool failShown() { return active("Panels/Fail"); }
  bool heroDead() { return get("Hero", "Player", "isDead").get<bool>(); }
  // Nothing but the loss under test ended the level, and the failure panel names it.
  void expectOnlyTheLoss(int level, const char* reason) {
    EXPECT_TRUE(failShown());
    EXPECT_EQ(get("Panels/Fail/Card/Reason", "Text", "text"), reason);
    EXPECT_FALSE(active("Panels/Complete"));
    EXPECT_EQ(kills(), 0);
    EXPECT_GT(timeLeft(level), 10) << "well before the time runs out";
  }
};
class KilledByEnemiesTest : public MissionLossesTest {};
class DrownedTest : public MissionLossesTest {};

TEST_P(KilledByEnemiesTest, TheHeroLeftAmongThemDiesAndTheLevelFails) {
  const LossCase& c = GetParam();
  startLevel(c.level);
  takeOff();
  const std::string enemy = enemyPath(c.enemy, c.ai);
  ASSERT_FALSE(enemy.empty());
  const json pose = object(enemy);
  const float yaw = pose["euler"][1].get<float>() * kDegrees;
  const Point e = where(enemy);
  const int enemyHealth = get(enemy, c.ai, "currentHealth").get<int>();
  // In front of it, within its sight and its reach, and down on the ground.
  flyTo({e.x + std::sin(yaw) * 3.5f, e.y + 3, e.z + std::cos(yaw) * 3.5f});
  flyTo({e.x + std::sin(yaw) * 3.5f, e.y + 0.3f, e.z + std::cos(yaw) * 3.5f});
  land();
  int frames = 0;
  for (; frames < 60 * 20 && !heroDead(); ++frames) step();
  ASSERT_TRUE(heroDead()) << "the enemy's blows or gunfire kill the hero";
  EXPECT_LE(heroHealth(), 0);
  EXPECT_FALSE(failShown()) << "the death plays first";
  advance(2.9);
  EXPECT_FALSE(failShown());
  advance(0.2);
  expectOnlyTheLoss(c.level, "You were defeated.");
  EXPECT_EQ(get(enemy, c.ai, "currentHealth").get<int>(), enemyHealth) << "the hero never hit back";
}

TEST_P(DrownedTest, TheHeroComingDownInTheRiverFailsTheLevel) {
  const LossCase& c = GetParam();
  startLevel(c.level);
  takeOff();
  // North to the river, above the roofs, clear of the bridge in the middle of the city.
  const Point from = where("Hero");
  const float x = std::abs(from.x) < 40 ? from.x + 40 : from.x;
  flyTo({from.x, 60, from.z});
  flyTo({x, 60, 70});
  flyTo({x, 2, 70});
  EXPECT_FALSE(failShown()) << "flying over the water is safe";
  land();
  for (int frames = 0; frames < 60 * 3 && !failShown(); ++frames) step();
  expectOnlyTheLoss(c.level, "You fell into the river.");
  EXPECT_LT(where("Hero").y, 0) << "in the river";
  EXPECT_EQ(heroHealth(), 3) << "drowned, not hurt";
}

struct FrameStep {
  const char* what;
  const char* dt;  // seconds per frame, as given on the command line
};

class StandingStillTest : public MissionPlay, public ::testing::WithParamInterface<FrameStep> {
 protected:
  void SetUp() override { start({"--dt", GetParam().dt}); }
};

TEST_P(StandingStillTest, Level3TheHeroLeftAtTheStartIsNotCarriedOffByTheTraffic) {
  startLevel(3);
  const Point from = where("Hero");
  advance(20);
  EXPECT_FALSE(get("Hero", "Player", "isDead").get<bool>());
  EXPECT_EQ(heroHealth(), 3);
  const Point now = where("Hero");
  EXPECT_LT(std::hypot(now.x - from.x, now.z - from.z), 0.5f) << "he stands where he stood";
  EXPECT_FALSE(active("Panels/Fail"));
  EXPECT_EQ(ok({{"cmd", "globals"}})["globals"]["isLevelFail"], false);
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, StandingStillTest,
                         ::testing::Values(FrameStep{"At60Fps", "0.0166667"},
                                           FrameStep{"At20Fps", "0.05"}),
                         testing_support::NameFromWhat());

std::vector<LossCase> withEnemies() {
  std::vector<LossCase> out;
  for (const LossCase& c : kLevels)
    if (c.enemy) out.push_back(c);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Levels, KilledByEnemiesTest, ::testing::ValuesIn(withEnemies()),
                         testing_support::NameFromLevel());
INSTANTIATE_TEST_SUITE_P(Levels, DrownedTest, ::testing::ValuesIn(kLevels),
                         testing_support::NameFromLevel());

}  // namespace
