// Window and quality options of the binary: bad values end it with the usage
// (exit 2); a window's size and the quality level are kept for the next run.

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/GameProcess.h"
#include "support/TestEngine.h"

using nlohmann::json;
using testing_support::TempDir;

namespace {

TEST(WindowOptionsTest, BadSizesAndLevelsAreRefused) {
  TempDir data;
  const std::vector<std::vector<std::string>> refused = {
      {"--window", "1280"},   {"--window", "100x100"},   {"--window", "1280x720x2"},
      {"--window", "x720"},   {"--window", "-1280x720"}, {"--window", "99999x720"},
      {"--quality", "ultra"}, {"--quality", ""},         {"--window"}};
  for (const auto& option : refused) {
    std::vector<std::string> args = {SKYGUARD_BINARY, "--headless",        "--frames", "1",
                                     "--data-dir",    data.path().string()};
    args.insert(args.end(), option.begin(), option.end());
    GameProcess game(args);
    EXPECT_EQ(game.wait(), 2) << option[0] << " " << (option.size() > 1 ? option[1] : "");
  }
}

class WindowedOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY"))
      GTEST_SKIP() << "needs a display (run-tests provides a virtual one)";
  }
  // Runs a few windowed frames with `options` and returns the stored settings.
  json run(const std::vector<std::string>& options, json* quality = nullptr) {
    std::vector<std::string> args = {SKYGUARD_BINARY, "--automation",
                                     "--data-dir",    data_.path().string(),
                                     "--content",     testing_support::testContent().string(),
                                     "--scene",       "DriverTest"};
    args.insert(args.end(), options.begin(), options.end());
    GameProcess game(args, windowedGameEnv());
    game.request({{"cmd", "step"}, {"frames", 3}});
    if (quality) *quality = game.request({{"cmd", "quality"}});
    game.request({{"cmd", "quit"}});
    EXPECT_EQ(game.wait(), 0);
    GameProcess reader({SKYGUARD_BINARY, "--headless", "--automation", "--data-dir",
                        data_.path().string(), "--content", testing_support::testContent().string(),
                        "--scene", "DriverTest"});
    const json settings = reader.request({{"cmd", "settings"}})["settings"];
    reader.request({{"cmd", "quit"}});
    reader.wait();
    return settings;
  }
  TempDir data_;
};

TEST_F(WindowedOptionsTest, TheWindowSizeAndQualityAreKeptForTheNextRun) {
  json quality;
  json s = run({"--window", "960x540", "--quality", "high"}, &quality);
  EXPECT_EQ(s["windowWidth"], 960);
  EXPECT_EQ(s["windowHeight"], 540);
  EXPECT_EQ(s["windowFullscreen"], 0);
  EXPECT_EQ(s["renderQuality"], 2);
  EXPECT_EQ(quality["level"], "high");

  // Without options the window opens as it was left, at the kept level.
  s = run({}, &quality);
  EXPECT_EQ(s["windowWidth"], 960);
  EXPECT_EQ(s["windowHeight"], 540);
  EXPECT_EQ(quality["level"], "high");

  // Handed back to the machine: chosen again for this software rasteriser.
  s = run({"--quality", "automatic"}, &quality);
  EXPECT_EQ(s["renderQuality"], -1);
  EXPECT_EQ(quality["level"], "low");
  EXPECT_EQ(quality["automatic"], true);
}

TEST_F(WindowedOptionsTest, ASoftwareRasteriserStartsAtLowQuality) {
  json quality;
  const json s = run({}, &quality);
  // This machine draws with Mesa's software rasteriser.
  EXPECT_EQ(quality["level"], "low");
  EXPECT_EQ(quality["automatic"], true);
  EXPECT_FALSE(s.contains("renderQuality")) << "automatic until the player picks a level";
  EXPECT_EQ(quality["dynamic"], true);
}

}  // namespace
