// The driver's "audio": what the game has played, counted by clip, for tools that check a
// scripted run of play by ear.

#include <gtest/gtest.h>

#include "support/DriverTest.h"

namespace {

class AudioCommandTest : public testing_support::DriverTest {
 protected:
  void SetUp() override { start({"--scene", "Loading"}); }
};

TEST_F(AudioCommandTest, CountsEachClipStartedAndTellsWhetherACardTakesTheMix) {
  step(2);
  nlohmann::json audio = ok({{"cmd", "audio"}});
  EXPECT_EQ(audio["device"], false) << "headless: the silent device";
  EXPECT_EQ(audio["plays"]["loading"], 1) << "the loading screen's loop";
  EXPECT_FALSE(audio["plays"].contains("music"));
  ok({{"cmd", "load"}, {"scene", "MainMenu"}});
  audio = ok({{"cmd", "audio"}});
  EXPECT_EQ(audio["plays"]["music"], 1);
  EXPECT_EQ(audio["plays"]["loading"], 1) << "counts are kept across scenes";
}

}  // namespace
