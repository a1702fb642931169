/*
 * Exercises the integer settings store against real files in a temporary folder: what it reads
 * back, what reaches the disk and when, and what it does with a stored file it cannot use.
 * Constructing a Settings on a folder loads settings.json from it, so a second object on the same
 * folder plays the part of the next start. The log and the SettingRanges instance are shared by
 * the whole process. Tests therefore compare the log's length with a count taken before loading,
 * and ranges are registered only for keys no other test uses.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SettingRanges.h"
#include "platform/core/Settings.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

std::string slurp(const std::filesystem::path& p) {
  std::string s;
  readFile(p, s);
  return s;
}

TEST(SettingsTest, GetSetHasAndDefaults) {
  TempDir dir;
  Settings s(dir.path());
  EXPECT_FALSE(s.hasKey("unlockedLevels"));
  EXPECT_EQ(s.getInt("unlockedLevels", 1), 1);
  // A default belongs to the call and is not stored: the same missing key gave 1 just above and
  // gives 0 here.
  EXPECT_EQ(s.getInt("unlockedLevels", 0), 0);
  s.setInt("unlockedLevels", 4);
  EXPECT_TRUE(s.hasKey("unlockedLevels"));
  EXPECT_EQ(s.getInt("unlockedLevels", 1), 4);
  s.deleteKey("unlockedLevels");
  EXPECT_FALSE(s.hasKey("unlockedLevels"));
}

TEST(SettingsTest, SaveReplacesTheFileAtomicallyAndSurvivesARestart) {
  TempDir dir;
  {
    // The block ends the first object's life before the second one loads, so reading "tutorial" as
    // 1 below also shows that destruction does not write the unsaved 0.
    Settings s(dir.path());
    s.setInt("rateUs", 1);
    s.setInt("tutorial", 1);
    ASSERT_TRUE(s.save());
    s.setInt("tutorial", 0);  // not saved: the file keeps the last save
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json.tmp"));
  Settings again(dir.path());
  EXPECT_EQ(again.getInt("rateUs", 0), 1);
  EXPECT_EQ(again.getInt("tutorial", 0), 1);
}

TEST(SettingsTest, StaleTemporaryFileFromACrashIsIgnored) {
  TempDir dir;
  std::ofstream(dir.path() / "settings.json") << R"({"unlockedLevels": 3})";
  // This text does not parse, so a loader that preferred the temporary file could not come up with
  // the 3 expected below.
  std::ofstream(dir.path() / "settings.json.tmp") << R"({"unlockedLev)";  // crash mid-write
  Settings s(dir.path());
  EXPECT_EQ(s.getInt("unlockedLevels", 1), 3);
  // Saving has to work with the leftover temporary file still in the way; the 5 read by a fresh
  // object proves that it did.
  s.setInt("unlockedLevels", 5);
  ASSERT_TRUE(s.save());
  EXPECT_EQ(Settings(dir.path()).getInt("unlockedLevels", 1), 5);
}

TEST(SettingsTest, ValuesSetWithoutASaveAreWrittenWhenTheApplicationQuits) {
  TempDir dir;
  {
    TestEngine engine(dir.path(), {.withSubsystems = false});
    engine->settings().setInt("unlockedLevels", 2);  // the main menu writes this without a save
    engine.step(1);
    // Running frames alone does not write the file, so whatever is on disk at the end was written
    // after quit().
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json"));
    engine->app().quit();
    engine.step(1);
    EXPECT_TRUE(engine->isShutDown());
  }
  EXPECT_EQ(Settings(dir.path()).getInt("unlockedLevels", 1), 2);
}

// One unusable settings file. The name becomes the suffix of the test's name, so it may hold only
// letters, digits and underscores and must be unique in the list.
struct CorruptCase {
  const char* name;
  const char* contents;
};

class CorruptSettingsTest : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptSettingsTest, IsMovedAsideAndDefaultsApply) {
  TempDir dir;
  std::ofstream(dir.path() / "settings.json") << GetParam().contents;
  const size_t before = log().lines().size();
  Settings s(dir.path());
  EXPECT_TRUE(s.all().empty());
  EXPECT_EQ(s.getInt("unlockedLevels", 1), 1);
  // Stops the test unless loading added a line; otherwise back() could be a line left by an
  // earlier test.
  ASSERT_GT(log().lines().size(), before);
  EXPECT_NE(log().lines().back().find("moved it to"), std::string::npos) << log().lines().back();
  int asideFiles = 0;
  // The name set aside has a varying ending, so files are matched by prefix: rfind with position 0
  // can only match at the very start.
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) {
      ++asideFiles;
      EXPECT_EQ(slurp(e.path()), GetParam().contents) << "the bad file is kept for inspection";
    }
  EXPECT_EQ(asideFiles, 1);
  s.setInt("unlockedLevels", 2);
  ASSERT_TRUE(s.save());
  EXPECT_EQ(Settings(dir.path()).getInt("unlockedLevels", 1), 2);
}

// The first two texts are not valid JSON and the third is valid but not an object. The last three
// are objects whose single key has a bad value: text, a fraction, and 99999999999, which is above
// the 2147483647 a 32-bit int can hold. With no key left to keep, they must end like the
// unreadable ones.
INSTANTIATE_TEST_SUITE_P(Cases, CorruptSettingsTest,
                         ::testing::Values(CorruptCase{"garbage", "\x01\x02not json"},
                                           CorruptCase{"truncated", "{\"unlockedLevels\": "},
                                           CorruptCase{"array", "[1, 2]"},
                                           CorruptCase{"text_value", "{\"rateUs\": \"yes\"}"},
                                           CorruptCase{"float_value", "{\"rateUs\": 1.5}"},
                                           CorruptCase{"too_big", "{\"rateUs\": 99999999999}"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsTest, UnwritableFolderReportsFailureAndKeepsValues) {
  TempDir dir;
  // A plain file in the folder's place makes the write fail for every user, whereas removing
  // permissions would not stop an administrator.
  const auto blocked = dir.path() / "file-not-folder";
  std::ofstream(blocked) << "x";
  Settings s(blocked);  // the "folder" is a file: nothing can be written inside it
  s.setInt("rateUs", 1);
  EXPECT_FALSE(s.save());
  // The flag stays set after a failed save, so the value still counts as unsaved and a later save
  // can try again.
  EXPECT_TRUE(s.dirty());
  EXPECT_EQ(s.getInt("rateUs", 0), 1);
}

}  // namespace

// One bad value costs only that key: progress in the others survives.
TEST(SettingsTest, ABadValueDropsOnlyItsKey) {
  TempDir dir;
  // Two good keys stand among two bad ones: 18446744073709551615 is the largest unsigned 64-bit
  // number, far beyond an int, and "yes" is not a number at all.
  const std::string text =
      R"({"unlockedLevels": 7, "currency": 18446744073709551615, "rateUs": "yes", "car1": 1})";
  std::ofstream(dir.path() / "settings.json") << text;
  const size_t before = log().lines().size();
  Settings s(dir.path());
  EXPECT_EQ(s.all(), (std::map<std::string, int>{{"unlockedLevels", 7}, {"car1", 1}}));
  ASSERT_GT(log().lines().size(), before);
  // One line has to report the whole load: both dropped keys with their reasons, and the count of
  // those kept, 4 - 2 = 2.
  const std::string line = log().lines().back();
  EXPECT_NE(line.find("dropped \"currency\" (integer out of range"), std::string::npos) << line;
  EXPECT_NE(line.find("\"rateUs\" (expected an integer"), std::string::npos) << line;
  EXPECT_NE(line.find("kept the other 2 keys"), std::string::npos) << line;
  int asideFiles = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) {
      ++asideFiles;
      EXPECT_EQ(slurp(e.path()), text);
    }
  EXPECT_EQ(asideFiles, 1);
  // Nothing was set since loading, yet this save must put the two surviving keys on disk for the
  // next start.
  ASSERT_TRUE(s.save());
  EXPECT_EQ(Settings(dir.path()).all(), s.all());
}

TEST(SettingsTest, AFolderInPlaceOfTheFileIsReportedAsSuch) {
  TempDir dir;
  // The inner folder makes settings.json a folder with contents, so any clearing or replacing of
  // it would show in the check below.
  std::filesystem::create_directories(dir.path() / "settings.json" / "inside");
  const size_t before = log().lines().size();
  Settings s(dir.path());
  EXPECT_TRUE(s.all().empty());
  ASSERT_GT(log().lines().size(), before);
  EXPECT_NE(log().lines().back().find("is a folder, not a file"), std::string::npos)
      << log().lines().back();
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "settings.json" / "inside"))
      << "nothing of it is touched";
  s.setInt("unlockedLevels", 2);
  EXPECT_FALSE(s.save());
}

// A stored value outside its key's range is reset to that key's default; the others stay.
TEST(SettingsTest, AValueOutsideItsRangeIsResetToItsDefault) {
  // Each entry is key, lowest, highest, default. Both ends belong to the range, as the cases with
  // 10 and 1 show.
  SettingRanges::instance().add({{"rangedLevel", 1, 10, 1}, {"rangedFlag", 0, 1, 0}});
  struct Case {
    const char* text;
    int level, flag;
    bool warned;
  };
  // The cases sit on and just past the limits. In the first, level 0 is below 1 and becomes the
  // default 1, while flag 1 is valid and stays; only the last two cases load without a reset.
  for (Case c : {Case{R"({"rangedLevel": 0, "rangedFlag": 1, "free": -7})", 1, 1, true},
                 Case{R"({"rangedLevel": -3, "rangedFlag": 2, "free": -7})", 1, 0, true},
                 Case{R"({"rangedLevel": 11, "rangedFlag": 0, "free": -7})", 1, 0, true},
                 Case{R"({"rangedLevel": 10, "rangedFlag": 1, "free": -7})", 10, 1, false},
                 Case{R"({"rangedLevel": 1, "rangedFlag": 0, "free": -7})", 1, 0, false}}) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    std::ofstream(dir.path() / "settings.json") << c.text;
    const size_t before = log().lines().size();
    Settings s(dir.path());
    // The fallback -100 is no case's expected value, so it would expose a key that was removed
    // instead of reset.
    EXPECT_EQ(s.getInt("rangedLevel", -100), c.level);
    EXPECT_EQ(s.getInt("rangedFlag", -100), c.flag);
    EXPECT_EQ(s.getInt("free", 0), -7) << "a key without a range keeps any integer";
    // A reset marks the settings as changed, so the corrected values get written by a save; a load
    // without resets leaves nothing to write.
    EXPECT_EQ(s.dirty(), c.warned);
    ASSERT_EQ(log().lines().size() > before, c.warned);
    if (c.warned) {
      const std::string line = log().lines().back();
      EXPECT_NE(line.find("Warning: Stored settings file"), std::string::npos) << line;
      EXPECT_NE(line.find("reset \""), std::string::npos) << line;
      ASSERT_TRUE(s.save());
      EXPECT_EQ(Settings(dir.path()).all(), s.all()) << "the next start reads it clean";
    }
  }
}

TEST(SettingsTest, AWriteOutsideTheRangeIsRefused) {
  SettingRanges::instance().add({{"rangedCount", 0, 5, 0}});
  Settings s;
  // 5 is the upper limit itself and is accepted; 6 and -1 are the nearest integers outside, and
  // refusing them leaves the 5 in place.
  EXPECT_TRUE(s.setInt("rangedCount", 5));
  EXPECT_FALSE(s.setInt("rangedCount", 6));
  EXPECT_FALSE(s.setInt("rangedCount", -1));
  EXPECT_EQ(s.getInt("rangedCount", 0), 5);
  // The last line belongs to the latest refusal, so it names -1 and not 6.
  EXPECT_NE(log().lines().back().find("\"rangedCount\" not changed: -1 is outside 0 to 5"),
            std::string::npos)
      << log().lines().back();
}
