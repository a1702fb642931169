// The level table (content/config/levels.json): a bad file is refused whole,
// each error naming the file, the level and the field.

#include <gtest/gtest.h>

#include <fstream>

#include "gameplay/LevelTable.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/CaseNames.h"
#include "support/TestEngine.h"

using testing_support::TempDir;

namespace {

// One valid level 1 and, in place of `level2`, whatever the case gives.
std::string tableWith(const std::string& level2) {
  // Pastes level2 in as raw text after a complete level 1, so a case can hand over a broken row
  // and the errors still concern level 2 alone.
  return R"({"levels": [{"level": 1, "title": "One", "briefing": "Go", "timeLimit": 90, "killTargets": [1],
    "completeDelay": 1.5, "opening": {"kind": "Immediate"}, "place": "CityMall"}, )" +
         level2 + "]}";
}

// The bad cases are cut from this text by exact substring, so a change of spacing, key order or
// number here has to be matched in their replaced() calls. Values such as 120 and 6.5 must stay
// unique, since only the first match is changed.
const std::string kGood = R"({"level": 2, "title": "Two", "briefing": "B", "timeLimit": 120,
  "killTargets": [3, 4], "completeDelay": 0, "nextButton": false, "garbageCollections": 2,
  "opening": {"kind": "CutScene", "fadeAfter": 5, "resumeAfter": 6.5,
  "canvasOnResume": false, "cameraToStartOnResume": true}})";

TEST(LevelTableTest, ReadsEveryField) {
  TempDir dir;
  std::ofstream(dir.path() / "levels.json") << tableWith(kGood);
  LevelTable table;
  std::vector<std::string> errors;
  // The message is built only when the load fails, so errors[0] is not touched on success.
  ASSERT_TRUE(table.load(dir.path() / "levels.json", errors)) << errors[0];
  ASSERT_EQ(table.levels().size(), 2u);
  // find takes the level's number and not its index: 2 gives the second row, while 0 and 3, on
  // either side of the table, give null.
  const LevelInfo* l = table.find(2);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->briefing, "B");
  EXPECT_EQ(l->timeLimit, 120);
  EXPECT_EQ(l->killTargets, (std::vector<int>{3, 4}));
  EXPECT_EQ(l->completeDelay, 0);
  EXPECT_EQ(l->opening, LevelOpening::CutScene);
  EXPECT_EQ(l->resumeAfter, 6.5f);
  EXPECT_FALSE(l->canvasOnResume);
  EXPECT_TRUE(l->cameraToStartOnResume);
  // kGood has no key of this name; the answer is worked out from what the row does hold.
  EXPECT_TRUE(l->handsBack());
  EXPECT_FALSE(l->nextButton);
  EXPECT_EQ(l->garbageCollections, 2);
  // Left out, the rules are the common ones: a next-level button, no collection completing.
  EXPECT_TRUE(table.find(1)->nextButton);
  EXPECT_EQ(table.find(1)->garbageCollections, 0);
  EXPECT_EQ(table.find(0), nullptr);
  EXPECT_EQ(table.find(3), nullptr);
}

// One refused file: what labels the case, json is the whole text of the file, and each string in
// expected has to turn up somewhere in the errors.
struct BadTable {
  const char* what;
  std::string json;
  std::vector<const char*> expected;  // substrings of the errors
};

class BadLevelTableTest : public ::testing::TestWithParam<BadTable> {};

// Writes the case's text to a fresh directory and loads it into an empty table. Errors beyond the
// expected ones are allowed, so a case lists only those it is about.
TEST_P(BadLevelTableTest, IsRefusedNamingTheLevelAndField) {
  TempDir dir;
  std::ofstream(dir.path() / "levels.json") << GetParam().json;
  LevelTable table;
  std::vector<std::string> errors;
  EXPECT_FALSE(table.load(dir.path() / "levels.json", errors));
  EXPECT_TRUE(table.levels().empty()) << "nothing of a refused table is kept";
  // The errors are joined into one text so that an expected string may sit in any of them, in
  // whatever order they were reported.
  std::string all;
  for (auto& e : errors) all += e + "\n";
  EXPECT_NE(all.find("levels.json"), std::string::npos) << all;
  for (const char* s : GetParam().expected) EXPECT_NE(all.find(s), std::string::npos) << all;
}

// Changes the first match only, in a copy, so kGood stays as it is: replaced(kGood, "120", "0")
// gives a time limit of 0. from must occur in s, because otherwise find gives npos and replace
// throws std::out_of_range.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
  return s.replace(s.find(from), from.size(), to);
}

// Some cases sit at the edge of a type: 4294967298 is 2 to the power 32 plus 2 and would become 2
// in 32 bits, and 1e39 is more than a float can hold. The misspelt "timelimit" must give two
// errors, one for the unknown key and one for the missing field. The level numbered 3 is reported
// as level 2, because a row's place in the list fixes its number.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLevelTableTest,
    ::testing::Values(
        BadTable{"syntax", "{\"levels\": [", {"not valid JSON"}},
        BadTable{"no list", R"({"places": {}})", {"needs a \"levels\" list"}},
        BadTable{"missing field",
                 tableWith(replaced(kGood, R"("briefing": "B", )", "")),
                 {"level 2: field \"briefing\": missing"}},
        BadTable{"time limit",
                 tableWith(replaced(kGood, "120", "0")),
                 {"level 2: field \"timeLimit\": expected a number above 0"}},
        BadTable{"kill targets",
                 tableWith(replaced(kGood, "[3, 4]", "[3, -1]")),
                 {"field \"killTargets\""}},
        BadTable{"out of order",
                 tableWith(replaced(kGood, "\"level\": 2", "\"level\": 3")),
                 {"level 2: field \"level\": expected 2"}},
        BadTable{"unknown key",
                 tableWith(replaced(kGood, "\"timeLimit\"", "\"timelimit\"")),
                 {"field \"timelimit\": unknown", "field \"timeLimit\": missing"}},
        BadTable{"unknown opening",
                 tableWith(replaced(kGood, "CutScene", "Teleport")),
                 {"level 2: opening: field \"kind\"", "Teleport"}},
        BadTable{"opening field",
                 tableWith(replaced(kGood, "\"fadeAfter\": 5", "\"fadeAfter\": \"5\"")),
                 {"level 2: opening: field \"fadeAfter\""}},
        BadTable{"time limit beyond an hour",
                 tableWith(replaced(kGood, "120", "1e30")),
                 {"level 2: field \"timeLimit\": expected a number above 0 and "
                  "at most 3600"}},
        BadTable{"completion beyond float range",
                 tableWith(replaced(kGood, "\"completeDelay\": 0", "\"completeDelay\": 1e39")),
                 {"level 2: field \"completeDelay\": expected a number from 0 to 60"}},
        BadTable{"hand-back never comes",
                 tableWith(replaced(kGood, "6.5", "1e9")),
                 {"level 2: opening: field \"resumeAfter\": expected a number from "
                  "0 to 60"}},
        BadTable{"kill count that wraps",
                 tableWith(replaced(kGood, "[3, 4]", "[4294967298]")),
                 {"level 2: field \"killTargets\": expected a list of at most 16 "
                  "whole numbers, from 0 to 1000"}},
        BadTable{"no levels",
                 R"({"places": {}, "levels": []})",
                 {"field \"levels\": expected 1 to 100 levels, not 0"}},
        BadTable{"unknown top-level key",
                 R"({"levles": [], "levels": [{"level": 1}]})",
                 {"key \"levles\": unknown", "level 1: field \"briefing\""}},
        BadTable{"no title",
                 tableWith(replaced(kGood, R"("title": "Two", )", "")),
                 {"level 2: field \"title\": missing"}},
        BadTable{"empty title",
                 tableWith(replaced(kGood, R"("Two")", R"("")")),
                 {"level 2: field \"title\": expected a non-empty string"}},
        BadTable{"next button not a flag",
                 tableWith(replaced(kGood, "\"nextButton\": false", "\"nextButton\": 0")),
                 {"level 2: field \"nextButton\": expected true or false"}},
        BadTable{
            "third garbage collection",
            tableWith(replaced(kGood, "\"garbageCollections\": 2", "\"garbageCollections\": 3")),
            {"level 2: field \"garbageCollections\": expected a whole number from 0 to 2"}},
        BadTable{
            "half a garbage collection",
            tableWith(replaced(kGood, "\"garbageCollections\": 2", "\"garbageCollections\": 1.5")),
            {"level 2: field \"garbageCollections\": expected a whole number"}},
        BadTable{"opening lacks a delay",
                 tableWith(replaced(kGood, "\"resumeAfter\": 6.5,", "")),
                 {"opening: field \"resumeAfter\": missing"}}),
    testing_support::NameFromWhat());

TEST(LevelTableStartTest, ABadTableIsReportedAndLeavesNoLevels) {
  testing_support::TestEngine engine;
  engine.load("GamePlayTest");
  // Shows that a good table was in place first, so the null found after the bad load is the bad
  // load's doing.
  ASSERT_NE(LevelTable::current().find(1), nullptr) << "the game's table, read at start";
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "config");
  std::ofstream(dir.path() / "config" / "levels.json")
      << tableWith(replaced(kGood, "120", "\"long\""));
  // The bad file's directory comes first and the game's own second: the good table further on must
  // not quietly stand in for the bad one.
  LevelTable::loadCurrent({dir.path(), SKYGUARD_CONTENT_DIR});
  EXPECT_EQ(LevelTable::current().find(1), nullptr);
  // A result of 0 or more counts as found here, unlike the npos test used on strings above.
  EXPECT_GE(engine::log().find("Content error: level table"), 0);
  EXPECT_GE(engine::log().find("level 2: field \"timeLimit\""), 0);
  // The current table is shared by the whole program, so the game's own is put back for the tests
  // that run after this one.
  LevelTable::loadCurrent({SKYGUARD_CONTENT_DIR});
  EXPECT_NE(LevelTable::current().find(10), nullptr);
}

}  // namespace
