// The kill missions won through the real binary the way a player wins them
// with the power: the view tilted down with a drag, the hero flown (no faster
// than he flies) to where the view centre rests on an enemy out of its reach,
// the power key pressed to seize it and again to throw it. A thrown enemy
// recovers two seconds later and takes the throw's damage; two throws finish
// the toughest of them. One enemy of each kind is carried out over the river
// instead and let go there, and the water drowns it. Once a body is removed
// the hero's arrow points at an enemy still alive (level 7 beats the one it
// points at first). The level's own completion panel shows the win.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/MissionPlay.h"
#include "support/CaseNames.h"

using nlohmann::json;

namespace {

struct WinCase {
  int level;
  const char* ai;                    // the enemies' behaviour: "EnemyAI" or "EnemyAI2"
  std::vector<std::string> enemies;  // in the order they are beaten; the last one wins
  const char* drowned;               // the one carried into the river, if any
};

const WinCase kWins[] = {
    {3, "EnemyAI", {"Robot"}, "Robot"},
    {4, "EnemyAI2", {"Terrorist1", "Terrorist2"}, nullptr},
    {6, "EnemyAI2", {"Guard1", "Guard3", "Guard2"}, nullptr},
    {7, "EnemyAI2", {"Robber5", "Robber0", "Robber1", "Robber2", "Robber3", "Robber4"}, "Robber1"},
    {8,
     "EnemyAI",
     {"Gangster0", "Gangster1", "Gangster2", "Gangster3", "Gangster4", "Gangster5", "Gangster6",
      "Gangster7"},
     nullptr},
};

void PrintTo(const WinCase& c, std::ostream* os) {
  *os << "level " << c.level;
}

// How far from its enemy the hero hovers to seize it: beyond the reach of a gun (5 m) and of
// the gunners' senses (4.5 m).
constexpr float kAimDistance = 9;

class MissionWinsTest : public MissionPlay, public ::testing::WithParamInterface<WinCase> {
 protected:
  int health(const std::string& name) {
    return get(enemyPath(name, GetParam().ai), GetParam().ai, "currentHealth").get<int>();
  }
  bool dead(const std::string& name) {
    return get(enemyPath(name, GetParam().ai), GetParam().ai, "isDead").get<bool>();
  }
  // Hovers where the tilted view's centre meets the enemy's chest, kAimDistance short of it.
  void aimAt(const std::string& name) {
    const Point e = where(enemyPath(name, GetParam().ai));
    const float yaw = viewYaw() * kDegrees, pitch = viewPitch() * kDegrees;
    // The view looks at a point 2 m above the hero's feet; the chest is 1 m above the enemy's.
    flyTo({e.x - std::sin(yaw) * kAimDistance, e.y - 1 + kAimDistance * std::tan(pitch),
           e.z - std::cos(yaw) * kAimDistance});
  }
  std::string held() {
    const json item = get("Hero", "PlayerPowers", "DraggingItem");
    return item.is_string() ? item.get<std::string>() : std::string();
  }
  // The power key pressed with the view on the enemy (the hero hovering to put it there). What
  // passes through the view first (a
  // car in the street) is seized instead: the player throws it away, lets its blast pass and
  // tries again.
  void seize(const std::string& name) {
    std::string seen;
    for (int tries = 0; tries < 4 && !dead(name); ++tries) {
      aimAt(name);
      press("Fire2");
      const std::string item = held();
      seen += " [" + item + "]";
      if (item == "MainCamera/" + name) return;
      if (!item.empty()) {
        press("Fire2");
        advance(4.2);
      } else {
        advance(0.5);
      }
    }
    if (!dead(name))
      FAIL() << "the power seizes " << name << " at the view centre; it held" << seen;
  }
  // Seized and thrown until it dies, each throw doing its damage when the enemy recovers.
  void throwUntilDead(const std::string& name) {
    for (int throws = 0; throws < 3 && !dead(name); ++throws) {
      ASSERT_NO_FATAL_FAILURE(seize(name));
      if (dead(name)) break;  // the last throw's blow came late and finished it meanwhile
      press("Fire2");
      EXPECT_EQ(held(), "") << "thrown";
      const int before = health(name);
      for (int frames = 0; frames < 150 && health(name) == before; ++frames) step();
      EXPECT_LE(health(name), before - 34)
          << "it recovers 2 s after the throw and takes its damage";
    }
    EXPECT_TRUE(dead(name)) << name;
  }
  // Carried out over the river (clear of the bridge in the middle of the city) and let go.
  void drown(const std::string& name, int fullHealth) {
    ASSERT_NO_FATAL_FAILURE(seize(name));
    const Point hero = where("Hero");
    flyTo({std::abs(hero.x) < 40 ? hero.x + 25 : hero.x, hero.y + 4, 65});
    const Point carried = where("MainCamera/" + name);
    EXPECT_GT(carried.z, 31) << "over the river";
    EXPECT_LT(carried.z, 109);
    press("Fire2");
    for (int frames = 0; frames < 180 && !dead(name); ++frames) step();
    EXPECT_TRUE(dead(name)) << "drowned";
    EXPECT_LE(health(name), fullHealth - 1000) << "by the water's blow, before the throw's";
    EXPECT_LT(where(enemyPath(name, GetParam().ai)).y, 0) << "in the river";
  }
  bool completeShown() { return active("Panels/Complete"); }
  std::string arrowTarget() {
    const json t = get("Hero/Arrow", "MyLookAt", "target");
    return t.is_string() ? t.get<std::string>() : std::string();
  }
  // Of the enemies still alive, the one nearest the hero's arrow.
  std::string nearestAlive() {
    const Point from = where("Hero/Arrow");
    std::string nearest;
    float best = 1e9f;
    const json enemies = ok({{"cmd", "objects"}, {"component", GetParam().ai}})["objects"];
    for (const json& o : enemies) {
      const std::string path = o["path"];
      if (get(path, GetParam().ai, "isDead").get<bool>()) continue;
      const Point p = where(path);
      const float d = std::hypot(p.x - from.x, p.y - from.y, p.z - from.z);
      if (d < best) best = d, nearest = path;
    }
    return nearest;
  }
  // The arrow keeps its target, or, when that was the enemy just removed, turns to the nearest
  // one still alive; either way it shows the distance as it is now.
  void arrowFollowsTheLiving(const std::string& was, const std::string& removed) {
    step();
    const std::string target = arrowTarget();
    ASSERT_FALSE(target.empty()) << "the arrow has lost its target with " << removed;
    const bool wasRemoved = was.substr(was.rfind('/') + 1) == removed;
    EXPECT_EQ(target, wasRemoved ? nearestAlive() : was) << "after " << removed;
    const Point a = where("Hero/Arrow"), t = where(target);
    const float d = std::hypot(t.x - a.x, t.y - a.y, t.z - a.z);
    const std::string shown = get("Canvas/PlayerControls/Distance", "Text", "text");
    ASSERT_EQ(shown.rfind("Targets: ", 0), 0u) << shown;
    EXPECT_NEAR(std::stof(shown.substr(9)), d, 1.0f) << "the distance as it is now";
  }
};

TEST_P(MissionWinsTest, BeatenWithThePowerWinsTheLevel) {
  const WinCase& c = GetParam();
  startLevel(c.level);
  lookDown(100);
  ASSERT_GT(viewPitch(), 10) << "the view tilts down";
  takeOff();
  for (size_t i = 0; i < c.enemies.size(); ++i) {
    const std::string& name = c.enemies[i];
    ASSERT_FALSE(enemyPath(name, c.ai).empty()) << name;
    const std::string pointedAt = arrowTarget();
    if (c.drowned && name == c.drowned) {
      ASSERT_NO_FATAL_FAILURE(drown(name, health(name)));
    } else {
      ASSERT_NO_FATAL_FAILURE(throwUntilDead(name));
    }
    ASSERT_EQ(kills(), static_cast<int>(i) + 1) << "each death counts once";
    if (i + 1 == c.enemies.size()) break;
    EXPECT_FALSE(completeShown());
    // The body sinks out of sight and is removed before the next enemy is aimed at behind it.
    for (int waits = 0; waits < 14 && !enemyPath(name, c.ai).empty(); ++waits) advance(0.5);
    EXPECT_TRUE(enemyPath(name, c.ai).empty()) << "the body is removed 6 s after death";
    arrowFollowsTheLiving(pointedAt, name);
  }
  if (c.level == 8) {
    step();
    EXPECT_TRUE(completeShown()) << "the eighth kill completes the level at once";
  } else {
    advance(1.4);
    EXPECT_FALSE(completeShown());
    advance(0.2);
    EXPECT_TRUE(completeShown()) << "1.5 s after the winning kill";
  }
  const json globals = ok({{"cmd", "globals"}})["globals"];
  EXPECT_EQ(globals["isLevelComplete"], true);
  EXPECT_EQ(globals["activeLevel"], c.level + 1);
  EXPECT_FALSE(active("Panels/Fail"));
  EXPECT_EQ(heroHealth(), 3) << "no enemy came near enough to hurt the hero";
  const Results shown = results();
  EXPECT_EQ(shown.kills, static_cast<int>(c.enemies.size())) << "the panel counts the kills";
  EXPECT_TRUE(shown.newBest) << "the first win is the best yet";
  EXPECT_EQ(storedSetting("bestTime" + std::to_string(c.level)), shown.bestSeconds);
}

INSTANTIATE_TEST_SUITE_P(Levels, MissionWinsTest, ::testing::ValuesIn(kWins),
                         testing_support::NameFromLevel());

}  // namespace
