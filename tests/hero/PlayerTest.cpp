/*
 * Checks a hero's health, death and attack combo, and the row of health icons. The fixture wires
 * one Player to an animator, a slider and a death sound; the tests then call its damage, collision
 * and attack methods directly and advance the clock to reach delayed results. Outcomes are read
 * from the player, its animator parameters and the static GameConstants, which outlive an engine
 * and so are reset around each fixture test.
 */
#include <gtest/gtest.h>

#include "hero/Player.h"
#include "hero/UserHealth.h"
#include "platform/core/Engine.h"
#include "state/GameConstants.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::reset();
    hero.addComponent<Animator>();
    player = hero.addComponent<Player>();
    auto& bar = engine.world().create("HealthBar");
    player->healthBar = bar.addComponent<Slider>();
    // The range is set before the value, since the slider keeps its value inside its range.
    player->healthBar->maxValue = 3;
    player->healthBar->setValue(3);
    player->deathSound = engine.world().create("Death").addComponent<AudioSource>();
    player->deathSound->clip = "death";
    engine.step(1);
  }
  void TearDown() override { GameConstants::reset(); }
  bool param(const char* name) { return hero.getComponent<Animator>()->getBool(name); }
  // Holds the attack for one frame and releases it for one. Without the release the next call
  // would not count as a new press, because a held attack counts once.
  void press() {
    player->toggleAttack(true);
    engine.step(1);
    player->toggleAttack(false);
    engine.step(1);
  }

  testing_support::TestEngine engine;
  SceneObject& hero = engine.world().create("Hero");
  Player* player = nullptr;
};

TEST_F(PlayerTest, ThreeWeaponHitsKillAndTheDeathRunsOnce) {
  SceneObject& weapon = engine.world().create("Blade");
  weapon.setTag("Weapon");
  SceneObject& wall = engine.world().create("Wall");
  Collision hit;
  hit.other = &weapon;
  Collision bump;
  bump.other = &wall;
  player->onCollisionEnter(bump);
  EXPECT_EQ(player->currentHealth, 3) << "other tags are ignored";
  // Health goes from 3 to 2 by collision, to 1 by trigger and to 0 by the next collision, which is
  // the death.
  player->onCollisionEnter(hit);
  player->onTriggerEnter(weapon);
  EXPECT_FALSE(player->isDead);
  player->onCollisionEnter(hit);
  EXPECT_TRUE(player->isDead);
  EXPECT_TRUE(param("isDead"));
  EXPECT_TRUE(player->deathSound->isPlaying());
  player->onCollisionEnter(hit);
  EXPECT_EQ(player->currentHealth, -1);
  EXPECT_FLOAT_EQ(player->healthBar->value, 0) << "the slider stops at its range";
  EXPECT_EQ(engine->scheduler().pendingCalls(), 1u) << "the death is not run again";
  // 2.9 s is too early and 3.1 s is late enough, so the loss follows the death by about 3 s.
  engine.advance(2.9);
  EXPECT_FALSE(GameConstants::isLevelFail);
  engine.advance(0.2);
  EXPECT_TRUE(GameConstants::isLevelFail);
}

TEST_F(PlayerTest, TheLevelIsLostTheHerosFieldAfterHisDeath) {
  ASSERT_EQ(player->type().field("failAfterDeath")->set(*player, engine::Json(1), nullptr), "");
  player->Damage(3);
  engine.advance(0.9);
  EXPECT_FALSE(GameConstants::isLevelFail);
  engine.advance(0.2);
  EXPECT_TRUE(GameConstants::isLevelFail);
}

TEST_F(PlayerTest, OneHeavyShotKills) {
  player->Damage(3);
  EXPECT_TRUE(player->isDead);
}

TEST_F(PlayerTest, TwoPressesChainIntoTheSecondAttack) {
  press();
  EXPECT_TRUE(param("Attack1"));
  EXPECT_EQ(player->noOfClicks, 1);
  press();
  EXPECT_EQ(player->noOfClicks, 2);
  // With the count at 2, return1 swaps Attack1 for Attack2; a third press then lets return2 start
  // Attack3.
  player->return1();
  EXPECT_TRUE(param("Attack2"));
  EXPECT_FALSE(param("Attack1"));
  press();
  player->return2();
  EXPECT_TRUE(param("Attack3"));
  player->return3();
  EXPECT_FALSE(param("Attack3"));
  EXPECT_EQ(player->noOfClicks, 0);
}

TEST_F(PlayerTest, ThreePressesDuringTheFirstAttackEndTheCombo) {
  press();
  press();
  press();
  EXPECT_EQ(player->noOfClicks, 3);
  // The count is already 3 when return1 runs, so the combo ends instead of chaining.
  player->return1();
  EXPECT_FALSE(param("Attack1"));
  EXPECT_FALSE(param("Attack2"));
  EXPECT_EQ(player->noOfClicks, 0);
}

TEST_F(PlayerTest, HoldingCountsOncePressesClampAtThree) {
  player->toggleAttack(true);
  engine.step(10);
  EXPECT_EQ(player->noOfClicks, 1);
  player->toggleAttack(false);
  // Even if the first press merged with the hold, as no frame runs between them, 1 + 3 would pass
  // the limit of 3.
  for (int i = 0; i < 4; ++i) press();
  EXPECT_EQ(player->noOfClicks, 3);
}

TEST_F(PlayerTest, ComboResetsOnceTheDelayHasPassed) {
  press();
  press();
  engine.advance(0.95);
  EXPECT_EQ(player->noOfClicks, 2);
  engine.advance(0.1);
  EXPECT_EQ(player->noOfClicks, 0);
  EXPECT_FALSE(param("Attack1"));
}

TEST(UserHealthTest, HidesOneIconPerHitCount) {
  testing_support::TestEngine engine;
  auto* health = engine.world().create("Health").addComponent<UserHealth>();
  std::vector<SceneObject*> icons;
  for (int i = 1; i <= 5; ++i) icons.push_back(&engine.world().create("H" + std::to_string(i)));
  health->health1 = icons[0];
  health->health2 = icons[1];
  health->health3 = icons[2];
  health->health4 = icons[3];
  health->health5 = icons[4];
  GameConstants::hitCount = 0;
  health->changeHealth();
  for (auto* icon : icons) EXPECT_TRUE(icon->activeSelf());
  // The icon hidden is number 6 minus the hit count: 1 hides H5 and 5 hides H1. H2 stays up
  // because count 4 is never set.
  GameConstants::hitCount = 1;
  health->changeHealth();
  health->changeHealth();
  EXPECT_FALSE(icons[4]->activeSelf());
  EXPECT_TRUE(icons[3]->activeSelf());
  GameConstants::hitCount = 5;
  health->changeHealth();
  EXPECT_FALSE(icons[0]->activeSelf());
  GameConstants::hitCount = 6;
  health->changeHealth();
  EXPECT_TRUE(icons[1]->activeSelf());
  GameConstants::hitCount = 0;
}

}  // namespace
