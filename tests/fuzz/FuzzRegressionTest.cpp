// Inputs kept from fuzzing (tests/fuzz/<target>/: what once crashed, hung or leaked, and
// hand-made cases of the faults fixed) run through the same entry points as the fuzzers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../fuzz/FuzzTargets.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

int runAll(const std::string& target, void (*entry)(const uint8_t*, size_t)) {
  const fs::path folder = fs::path(SKYGUARD_TEST_CONTENT) / ".." / "fuzz" / target;
  int count = 0;
  for (const auto& file : fs::directory_iterator(folder)) {
    if (!file.is_regular_file()) continue;
    std::ifstream in(file.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    SCOPED_TRACE(file.path().filename().string());
    entry(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    ++count;
  }
  return count;
}

TEST(FuzzRegression, SceneAndPrefabFiles) {
  EXPECT_GT(runAll("scene", fuzzing::sceneFile), 0);
}
TEST(FuzzRegression, SettingsFiles) {
  EXPECT_GT(runAll("settings", fuzzing::settingsFile), 0);
}
TEST(FuzzRegression, NavigationCacheFiles) {
  // A folder of this run's own: runs side by side must not write each other's seeds.
  const testing_support::TempDir seeds;
  const fs::path& generated = seeds.path();
  ASSERT_EQ(fuzzing::writeSeeds("navcache", generated.string()), 1);
  int count = 0;
  for (const auto& file : fs::directory_iterator(generated)) {
    std::ifstream in(file.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string data = bytes.str();
    fuzzing::navCacheFile(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    // The same file with two bytes in its middle changed (the checksum is made to fit).
    data[data.size() / 2] = '\xff';
    data[data.size() / 2 + 1] = '\xff';
    fuzzing::navCacheFile(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    ++count;
  }
  EXPECT_EQ(count, 1);
  runAll("navcache", fuzzing::navCacheFile);
}
TEST(FuzzRegression, ConsentFiles) {
  EXPECT_GT(runAll("consent", fuzzing::consentFile), 0);
}
TEST(FuzzRegression, AnalyticsStoreFiles) {
  // The generated store files whole, and each with a damaged header, cut short and with
  // garbage in its middle.
  const fs::path generated = fs::temp_directory_path() / "skyguard-fuzz-analytics-seeds";
  ASSERT_EQ(fuzzing::writeSeeds("analytics", generated.string()), 2);
  for (const auto& file : fs::directory_iterator(generated)) {
    std::ifstream in(file.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string whole = bytes.str();
    std::string header = whole, cut = whole.substr(0, whole.size() / 2), middle = whole;
    const std::string* cases[] = {&whole, &header, &cut, &middle};
    header.replace(0, 16, 16, 'x');
    for (size_t i = middle.size() / 3; i < middle.size() / 3 + 700; ++i) middle[i] = char(i * 37);
    for (const std::string* data : cases)
      fuzzing::analyticsFile(reinterpret_cast<const uint8_t*>(data->data()), data->size());
  }
  fs::remove_all(generated);
  EXPECT_GT(runAll("analytics", fuzzing::analyticsFile), 0);
}
TEST(FuzzRegression, MissionTables) {
  EXPECT_GT(runAll("levels", fuzzing::levelTable), 0);
}
TEST(FuzzRegression, AdConfigurations) {
  EXPECT_GT(runAll("adconfig", fuzzing::adConfig), 0);
}
TEST(FuzzRegression, DriverRequests) {
  EXPECT_GT(runAll("driver", fuzzing::driverRequest), 0);
}

}  // namespace
