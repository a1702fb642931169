// Plays every level of the real "GamePlay" scene through the automation
// driver: its opening, its briefing, and its timer running out, which loses it
// (the wins are played in MissionWinsTest and LevelPlayTest).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "support/CaseNames.h"
#include "support/DriverTest.h"

using nlohmann::json;

namespace {

// How a level begins, which decides when the main camera is on and so when the test may close the
// controls card.
enum class Opening { Immediate, CutScene, Accident, PlacementOnly };

// One row per level. The time limit is in seconds, and `dt` is text because it goes to the command
// line as it stands.
struct LevelCase {
  int level;
  Opening opening;
  const char* briefing;
  int timeLimit;
  const char* dt = nullptr;  // seconds per frame, where not the game's own 1/60
};

const LevelCase kLevels[] = {
    {1, Opening::Immediate, "Fly Towards City Mall and Destroy 1 Robot Causing havoc there!", 90},
    {2, Opening::CutScene,
     "Gangsters are Causing Havoc to the Citizens! Fly to Citizens Rescue and Beat the Gangster!",
     90},
    {3, Opening::CutScene, "One Robots are Causing havoc on Central Bridge, Destroy them", 90},
    {4, Opening::CutScene, "Terrorists are Trying to Escape From Police, Stop them", 120},
    {5, Opening::Accident,
     "Ambulance had and Accident, Rescue the Injured Civilian and Take Him to Hospital", 120},
    {6, Opening::CutScene,
     "Terrorist Leader is Escaping from Top of Sky Scraper, Kill Three Terrorist Protecting Him",
     120},
    {7, Opening::CutScene, "Robbers are Trying to Loot the ATM, Stop them", 180},
    {8, Opening::CutScene,
     "Gangsters are Causing Havoc to the Citizens! Fly to Citizens Rescue and Beat the Gangsters!",
     180},
    {9, Opening::PlacementOnly,
     "Mr. President wants to Visit His Wife, Drop Him to His Personal Estate!", 300, "0.05"},
    {10, Opening::PlacementOnly,
     "Fire has Erupted on the Building Where Mr. President was having a Meeting, Rescue Him and "
     "Drop Him to The Hospital",
     300, "0.05"},
};

constexpr const char* kDialog = "DialogCanvas/Dialog";

class GamePlayLevelsTest : public testing_support::DriverTest,
                           public ::testing::WithParamInterface<LevelCase> {
 protected:
  // The five-minute levels run at 20 frames a second: the same play in fewer frames.
  void SetUp() override {
    // At 0.05 s a frame, 300 s of play takes 6000 frames instead of 18000.
    if (GetParam().dt)
      start({"--dt", GetParam().dt});
    else
      start();
  }

  json global(const char* name) { return ok({{"cmd", "globals"}})["globals"][name]; }
  // The level number has to be set before the load, as the scene opens whichever level it names.
  // The helper returns nothing because ASSERT_EQ can only be used in a void function.
  void loadLevel(int level) {
    ok({{"cmd", "setglobal"}, {"field", "activeLevel"}, {"value", level}});
    json r = ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    ASSERT_EQ(r.value("scene", ""), "GamePlay");
  }
  static std::string timerPath(int level) {
    return "Levels/Level" + std::to_string(level) + "/Timer";
  }
  // The display for `left` seconds: whole minutes, then the seconds capped at 59 and rounded.
  static std::string shownTime(float left) {
    const float minutes = std::floor(left / 60);
    // The cap keeps rounding from reaching 60: 119.7 s is 1 minute and 59.7, shown as "1:59" and
    // not "1:60". 90 s gives "1:30".
    const float seconds = std::min(std::fmod(left, 60.0f), 59.0f);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", static_cast<int>(minutes),
                  static_cast<int>(std::lround(seconds)));
    return buffer;
  }
};

TEST_P(GamePlayLevelsTest, OpensBriefsCountsDownAndFailsWhenTimeRunsOut) {
  const LevelCase& c = GetParam();
  // A first game (a new data folder): the controls card is up, and the briefing waits for it to
  // be closed, as it opens each level's way (at once, after a cut-scene or an accident) or, in
  // levels 9 and 10, only from the card.
  loadLevel(c.level);
  // Checks that the briefing is still held back, closes the card, and runs one frame for the
  // briefing to open. Where the level opens with a scene, it is called only once the main camera
  // is back.
  auto closeTheCard = [this] {
    EXPECT_FALSE(active(kDialog)) << "the briefing over the controls card";
    ok({{"cmd", "click"}, {"path", "Panels/Tutorial/Card/GotIt"}});
    ok({{"cmd", "step"}});
  };
  EXPECT_TRUE(active("Levels/Level" + std::to_string(c.level)));
  const float start = get(timerPath(c.level), "Timer", "timeLeft").get<float>();
  // The tolerance leaves room for the frames that have already run since the load.
  EXPECT_NEAR(start, static_cast<float>(c.timeLimit), 0.1f) << "the count starts at the limit";
  EXPECT_EQ(get("Canvas/TimerPill/Time", "Text", "text"), shownTime(start));

  switch (c.opening) {
    case Opening::Immediate:
      EXPECT_TRUE(active("MainCamera"));
      closeTheCard();
      EXPECT_TRUE(active(kDialog));
      break;
    case Opening::CutScene:
      EXPECT_FALSE(active("MainCamera"));
      EXPECT_FALSE(active(kDialog));
      // Together with the 0.6 s below, this places the end of the cut-scene between 6.0 and 6.6 s.
      advance(6.0);
      EXPECT_FALSE(active("MainCamera")) << "still in the cut-scene";
      advance(0.6);
      EXPECT_TRUE(active("MainCamera"));
      closeTheCard();
      EXPECT_TRUE(active(kDialog));
      EXPECT_FALSE(
          active("Levels/Level" + std::to_string(c.level) + "/CutCam" + std::to_string(c.level)));
      break;
    case Opening::Accident: {
      EXPECT_FALSE(active("MainCamera"));
      // Tells whether the sound on one of the accident's three objects is playing; the sounds mark
      // how far the accident has come.
      auto playing = [this](int i) {
        return ok({{"cmd", "call"},
                   {"path", "Levels/Level5/Accident" + std::to_string(i)},
                   {"component", "AudioSource"},
                   {"op", "isPlaying"}})["value"]
            .get<bool>();
      };
      EXPECT_TRUE(playing(1));
      EXPECT_FALSE(playing(2));
      // The steps add up to 1.6, 3.6, 6.0 and 6.6 s: the second sound is on by the first of these,
      // the third by the second, and the view returns between the last two.
      advance(1.6);
      EXPECT_TRUE(playing(2));
      EXPECT_FALSE(playing(3));
      advance(2.0);
      EXPECT_TRUE(playing(3));
      advance(2.4);
      EXPECT_FALSE(active("MainCamera")) << "the accident still plays";
      advance(0.6);
      EXPECT_TRUE(active("MainCamera")) << "the accident scene hands the view back";
      closeTheCard();
      EXPECT_TRUE(active(kDialog));
      break;
    }
    // Nothing is asked of the camera here, only that the briefing follows the card.
    case Opening::PlacementOnly:
      closeTheCard();
      EXPECT_TRUE(active(kDialog));
      break;
  }
  EXPECT_EQ(get(std::string(kDialog) + "/Line", "Text", "text"), c.briefing);

  const float before = get(timerPath(c.level), "Timer", "timeLeft").get<float>();
  // The briefing is still open, so this also shows that the clock runs behind it. The 0.05 s
  // allowed is one frame at the coarser rate.
  advance(2.0);
  const float after = get(timerPath(c.level), "Timer", "timeLeft").get<float>();
  EXPECT_NEAR(before - after, 2.0f, 0.05f);
  EXPECT_EQ(get("Canvas/TimerPill/Time", "Text", "text"), shownTime(after));

  EXPECT_FALSE(active("Panels/Fail"));
  // Reckoned from the time actually left, so it does not matter how long the opening took. It
  // leaves 1.2 s on the clock, and the next 0.3 s bring it to about 0.9.
  advance(after - 1.2);
  EXPECT_FALSE(active("Panels/Fail")) << "more than one second is left";
  advance(0.3);
  EXPECT_TRUE(active("Panels/Fail"));
  EXPECT_EQ(get("Panels/Fail/Card/Reason", "Text", "text"), "Time is up!")
      << "the panel names the cause";
  EXPECT_EQ(global("isLevelFail"), true);
  // The level is lost as the count passes one second, not zero.
  EXPECT_LE(get(timerPath(c.level), "Timer", "timeLeft").get<float>(), 1.0f) << "the clock's end";
  EXPECT_FALSE(get("Hero", "Player", "isDead").get<bool>()) << "not the hero's death";
  EXPECT_FALSE(active("Panels/Complete"));
}

// Each row runs as a test of its own, with a game started afresh by SetUp, so no level depends on
// the one before.
INSTANTIATE_TEST_SUITE_P(Levels, GamePlayLevelsTest, ::testing::ValuesIn(kLevels),
                         testing_support::NameFromLevel());

}  // namespace
