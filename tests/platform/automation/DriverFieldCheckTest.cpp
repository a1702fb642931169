// Every field of a request is checked by the driver, with an error naming it:
// no JSON library text, no wrapped integers, no infinities, no unknown input names.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/automation/Driver.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"
#include "platform/physics/Physics.h"
#include "support/CaseNames.h"
#include "support/TestEngine.h"

using nlohmann::json;
using testing_support::TestEngine;

namespace {

// A row passes when the error contains `expected` as a substring, so it holds just the part of the
// message that names the field or gives the rule, and the wording around it may change.
struct Refusal {
  const char* what;
  const char* request;
  const char* expected;  // part of the error
};

class DriverFieldCheckTest : public ::testing::TestWithParam<Refusal> {};

// A fresh engine and driver are built for each row, so a request wrongly accepted in one cannot
// change the result of another. The request goes in as raw text through handleLine, which puts
// number parsing and string escapes under test along with the field checks.
TEST_P(DriverFieldCheckTest, RefusesNamingTheField) {
  TestEngine engine;
  // Many rows use objects of this scene, such as Crate, Hud and ScreenFader. They have to exist,
  // or the reply would complain about the path instead of the field under test.
  engine.load("DriverTest");
  engine::Driver driver(*engine);
  const json reply = json::parse(driver.handleLine(GetParam().request));
  EXPECT_EQ(reply["ok"], false) << reply.dump();
  // With the empty default, a reply without an error text fails the search below with a readable
  // message instead of throwing.
  const std::string error = reply.value("error", "");
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
  // The JSON library's exception texts start with "[json.exception.", so this and the next check
  // catch an exception that was passed on as the reply instead of a check made on the field
  // itself.
  EXPECT_EQ(error.find("internal error"), std::string::npos) << error;
  EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriverFieldCheckTest,
    ::testing::Values(
        Refusal{"flag of the wrong type", R"({"cmd": "objects", "includeInactive": "yes"})",
                "\"includeInactive\" must be true or false"},
        Refusal{"frames that wrap", R"({"cmd": "step", "frames": 18446744073709551615})",
                "\"frames\" must be between 0 and 1000000"},
        Refusal{"setting that wraps",
                R"({"cmd": "setsetting", "key": "k", "value": 18446744073709551615})",
                "\"value\" must be between"},
        Refusal{"setting at the edge of int",
                R"({"cmd": "setsetting", "key": "k", "value": 2147483647})",
                "\"value\" must be between"},
        Refusal{"progress below level 1",
                R"({"cmd": "setsetting", "key": "unlockedLevels", "value": 0})",
                "\"value\": 0 is outside 1 to 101 for \"unlockedLevels\""},
        Refusal{"level one step from overflow",
                R"({"cmd": "setglobal", "field": "activeLevel", "value": 2147483647})",
                "activeLevel: integer out of range"},
        Refusal{"float beyond range",
                R"({"cmd": "set", "path": "ScreenFader", "component": "MyScreenFader",
                    "field": "transitionTime", "value": 1e39})",
                "transitionTime: expected a finite number within float range"},
        Refusal{"unknown axis", R"({"cmd": "input", "axis": "Horizontel", "value": 1})",
                "no input axis \"Horizontel\""},
        Refusal{"unknown button", R"({"cmd": "input", "button": "Jmup", "down": true})",
                "no input button \"Jmup\""},
        Refusal{"unknown key", R"({"cmd": "input", "key": "Esc", "down": true})",
                "no key named \"Esc\""},
        Refusal{"infinite axis value", R"({"cmd": "input", "axis": "Horizontal", "value": 1e39})",
                "\"value\" must be a finite number"},
        Refusal{"pointer id that wraps",
                R"({"cmd": "input", "pointer": {"x": 1, "y": 1, "id": 18446744073709551615}})",
                "\"id\" must be between 0 and 9"},
        Refusal{"pointer press of the wrong type",
                R"({"cmd": "input", "pointer": {"x": 1, "y": 1, "down": "yes"}})",
                "\"down\" must be true or false"},
        Refusal{"NUL inside a path", R"({"cmd": "object", "path": "Hud\u0000Evil"})",
                "no object at path \"Hud\\u0000Evil\""},
        Refusal{"log index that wraps", R"({"cmd": "log", "since": 18446744073709551615})",
                "\"since\" must be between"},
        Refusal{"filter by an unknown component", R"({"cmd": "objects", "component": "Buton"})",
                "no component type \"Buton\""},
        Refusal{"filter by an empty component", R"({"cmd": "objects", "component": ""})",
                "\"component\" must name a component type"},
        Refusal{"pose without position or rotation", R"({"cmd": "setpose", "path": "Crate"})",
                "needs \"position\", \"euler\" or both"},
        Refusal{"pose beyond float range",
                R"({"cmd": "setpose", "path": "Crate", "position": [0, 1e39, 0]})",
                "\"position\": [1]: expected a finite number"},
        Refusal{"pose of nothing", R"({"cmd": "setpose", "path": "Crat", "euler": [0, 0, 0]})",
                "no object at path \"Crat\""},
        Refusal{"active of the wrong type", R"({"cmd": "setactive", "path": "Hud", "active": 1})",
                "\"active\" must be true or false"},
        Refusal{"enabled without a component",
                R"({"cmd": "setenabled", "path": "Hud/FadeButton", "enabled": true})",
                "\"component\" must be a string"}),
    testing_support::NameFromWhat());

// A setting the store could not save is refused and left as it was, in memory too.
TEST(DriverSetSetting, AFailedSaveChangesNothing) {
  // Declared before the engine, so the folder outlives the engine that uses it.
  testing_support::TempDir data;
  // A directory with something in it takes the name of the settings file, so neither opening that
  // name for writing nor renaming a finished file over it can succeed. It has to be there before
  // the driver tries to save.
  std::filesystem::create_directories(data.path() / "settings.json" / "inside");
  TestEngine engine(data.path());
  engine.load("DriverTest");
  engine::Driver driver(*engine);
  // Both values are tried on a key that does not exist yet. The 0 matters because a lookup with a
  // default of 0 could not tell a stored 0 from a missing key, whereas hasKey can.
  for (const char* line : {R"({"cmd": "setsetting", "key": "tutorial", "value": 1})",
                           R"({"cmd": "setsetting", "key": "tutorial", "value": 0})"}) {
    const json reply = json::parse(driver.handleLine(line));
    EXPECT_EQ(reply["ok"], false) << reply.dump();
    EXPECT_EQ(reply.value("error", ""), "the stored settings could not be saved");
    EXPECT_FALSE(engine->settings().hasKey("tutorial")) << line;
  }
  // Here the key already has a value in memory, so undoing the failed save must bring back the 1;
  // removing the key, which was right for the new key above, would lose it.
  engine->settings().setInt("rateUs", 1);
  const json reply =
      json::parse(driver.handleLine(R"({"cmd": "setsetting", "key": "rateUs", "value": 0})"));
  EXPECT_EQ(reply["ok"], false) << reply.dump();
  // The default of -1 tells a lost key from both the old value 1 and the refused value 0.
  EXPECT_EQ(engine->settings().getInt("rateUs", -1), 1);
}

// The counterpart of the refusals above: the correct spellings of the misspelt names pass, a
// negative axis value is allowed, 9 is the highest pointer id, and a pointer may come without
// "down".
TEST(DriverInputNames, KnownNamesAreAccepted) {
  TestEngine engine;
  engine.load("DriverTest");
  engine::Driver driver(*engine);
  for (const char* line : {R"({"cmd": "input", "axis": "Horizontal", "value": -1})",
                           R"({"cmd": "input", "button": "Jump", "down": true})",
                           R"({"cmd": "input", "key": "Escape", "down": true})",
                           R"({"cmd": "input", "key": "F12", "down": false})",
                           R"({"cmd": "input", "pointer": {"x": 3, "y": 4, "id": 9}})"})
    EXPECT_EQ(json::parse(driver.handleLine(line))["ok"], true) << line;
}

TEST(DriverSetPose, TheBodyIsThereForQueriesAtOnce) {
  TestEngine engine;
  engine.load("DriverTest");
  engine.step(2);
  engine::Driver driver(*engine);
  engine::Physics& physics = *engine->subsystem<engine::Physics>();
  engine::RaycastHit hit;
  // Cast down from y = 10 over a length of 9.5, the ray ends at y = 0.5 and finds nothing. Having
  // a query answered before the move shows that the later one does not work from stale positions,
  // since no step runs between them.
  EXPECT_FALSE(physics.raycast({20, 10, 20}, {0, -1, 0}, 9.5f, hit));  // a query this frame
  const json reply = json::parse(driver.handleLine(
      R"({"cmd": "setpose", "path": "Crate", "position": [20, 0.5, 20], "euler": [0, 45, 0]})"));
  ASSERT_EQ(reply["ok"], true) << reply.dump();
  // The hit is read below, so the test stops here if there is none.
  ASSERT_TRUE(physics.raycast({20, 10, 20}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.object.get(), engine.world().findPath("Crate"));
  // The crate's centre was put at y = 0.5 and its top is met at 1, half a unit higher. The turn of
  // 45 degrees is about the vertical axis and leaves that height alone.
  EXPECT_NEAR(hit.point.y, 1, 1e-3f);
}

}  // namespace
