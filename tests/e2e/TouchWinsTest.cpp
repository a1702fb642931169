// Kill missions won through the real binary by touch alone, as on a phone: the
// flight button tapped, the hero flown with the stick along the view, the view
// turned by dragging the look area, and the power button tapped to seize the
// enemy at the view centre and tapped again to throw it. The hero closes in
// level with the nearest enemy that is not already in the air, hovers 9 m from
// it (beyond its notice and a gun's reach), and drags the view onto its chest;
// a thrown enemy takes the throw's damage as it recovers. What passes through
// the view first (a car in the street) is seized instead: it is thrown away and
// the enemy aimed at again. Level 6 is played on the skyscraper's roof, 161 m
// up. The level's own completion panel shows the win.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/TouchPlay.h"
#include "support/CaseNames.h"

using nlohmann::json;

namespace {

struct TouchWin {
  int level;
  const char* ai;  // the enemies' behaviour: "EnemyAI" or "EnemyAI2"
  std::vector<std::string> enemies;
  float height;  // the hero's flight height, a few metres above the enemies
};

const TouchWin kWins[] = {
    {1, "EnemyAI", {"Robot"}, 6},
    {6, "EnemyAI2", {"Guard1", "Guard2", "Guard3"}, 167},
    {7, "EnemyAI2", {"Robber0", "Robber1", "Robber2", "Robber3", "Robber4", "Robber5"}, 6},
    {8,
     "EnemyAI",
     {"Gangster0", "Gangster1", "Gangster2", "Gangster3", "Gangster4", "Gangster5", "Gangster6",
      "Gangster7"},
     6},
};

void PrintTo(const TouchWin& c, std::ostream* os) {
  *os << "level " << c.level;
}

// A thrown enemy is in the air until it recovers, 2 s after the throw.
constexpr double kInTheAir = 2.6;

class TouchWinsTest : public TouchPlay, public ::testing::WithParamInterface<TouchWin> {
 protected:
  // Game time as the level's clock counts it.
  double now() {
    const std::string timer = "Levels/Level" + std::to_string(GetParam().level) + "/Timer";
    return -get(timer, "Timer", "timeLeft").get<double>();
  }
  // The nearest living enemy not in the air, or "" when every living one is.
  std::string nextTarget(const std::map<std::string, double>& thrownAt, bool& anyAlive) {
    const Vec hero = where("Hero");
    std::string best;
    float bestDistance = 1e9f;
    anyAlive = false;
    const double t = now();
    for (const std::string& name : GetParam().enemies) {
      const std::string path = livingEnemy(name, GetParam().ai);
      if (path.empty()) continue;
      anyAlive = true;
      if (auto it = thrownAt.find(name); it != thrownAt.end() && t - it->second < kInTheAir)
        continue;
      const Vec e = where(path);
      const float d = std::hypot(e.x - hero.x, e.y - hero.y, e.z - hero.z);
      if (d < bestDistance) bestDistance = d, best = name;
    }
    return best;
  }
};

TEST_P(TouchWinsTest, WonByFingersAlone) {
  const TouchWin& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(startLevel(c.level));
  takeOff();
  ASSERT_NO_FATAL_FAILURE(climbTo(c.height, view().yaw));

  std::map<std::string, double> thrownAt;
  int throws = 0, strays = 0;
  for (int rounds = 0; rounds < 60 && !active("Panels/Fail"); ++rounds) {
    bool anyAlive = false;
    const std::string name = nextTarget(thrownAt, anyAlive);
    if (!anyAlive) break;
    if (name.empty()) {  // all of them in the air: wait for one to land
      step(10);
      continue;
    }
    const Approach a = aimAt(name, c.ai);
    ASSERT_NE(a, Approach::TooLong) << "the view rests on " << name << " with the power offered";
    if (a == Approach::Gone) continue;
    tap(control("Power"));
    const std::string item = held();
    if (item.empty()) continue;
    tap(control("Power"));  // thrown
    EXPECT_EQ(held(), "");
    if (item == "MainCamera/" + name) {
      thrownAt[name] = now();
      ++throws;
    } else {
      ++strays;  // thrown out of the way; its blast passes before the next try
      ASSERT_LT(strays, 6) << "the power keeps seizing " << item << " instead of " << name;
      advance(0.5);
    }
  }
  for (int i = 0; i < 120 && !active("Panels/Complete"); ++i) step();
  EXPECT_TRUE(active("Panels/Complete")) << "won after " << throws << " throws";
  const json globals = ok({{"cmd", "globals"}})["globals"];
  EXPECT_EQ(globals["isLevelComplete"], true);
  EXPECT_EQ(globals["activeLevel"], c.level + 1);
  EXPECT_FALSE(active("Panels/Fail"));
  EXPECT_GT(get("Hero", "Player", "currentHealth").get<int>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, TouchWinsTest, ::testing::ValuesIn(kWins),
                         testing_support::NameFromLevel());

}  // namespace
