// Numbers on the command line are parsed as what they are and checked for range;
// a bad one ends the program with the usage line (exit 2) before anything runs.

#include <gtest/gtest.h>

#include "platform/automation/GameProcess.h"
#include "support/TestEngine.h"

using testing_support::TempDir;

namespace {

TEST(CommandLineTest, NumbersOutOfRangeOrOfTheWrongKindAreRefused) {
  TempDir data;
  const std::vector<std::vector<std::string>> refused = {
      {"--seed", "1e300"}, {"--seed", "1.5"},     {"--seed", "18446744073709551616"},
      {"--seed", "-1"},    {"--frames", "1e300"}, {"--frames", "-1"},
      {"--frames", "2.0"}, {"--dt", "1e-300"},    {"--dt", "0"},
      {"--dt", "inf"},     {"--dt", "nan"},       {"--frames", ""}};
  for (const auto& option : refused) {
    std::vector<std::string> args = {SKYGUARD_BINARY, "--headless", "--data-dir",
                                     data.path().string()};
    args.insert(args.end(), option.begin(), option.end());
    if (option[0] != "--frames") args.insert(args.end(), {"--frames", "1"});
    GameProcess game(args);
    EXPECT_EQ(game.wait(), 2) << option[0] << " " << option[1];
  }
  GameProcess largest({SKYGUARD_BINARY, "--headless", "--data-dir", data.path().string(), "--seed",
                       "18446744073709551615", "--dt", "0.0001", "--frames", "2"});
  EXPECT_EQ(largest.wait(), 0);
}

}  // namespace
