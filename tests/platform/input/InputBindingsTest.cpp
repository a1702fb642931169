// The engine binds only its interface's buttons; every other button is bound from
// data (a game's config/input.json), checked entry by entry.

#include "platform/input/InputBindings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "SdlEvents.h"
#include "platform/core/Log.h"
#include "platform/input/SdlInput.h"
#include "support/TestEngine.h"

using namespace engine;
using nlohmann::json;

namespace {

using sdl_events::key;
using sdl_events::mouseButton;
using sdl_events::padButton;

// Parses bindings that are expected to be faultless. The text after << is evaluated only when the
// check fails, so front() is not called on an empty list.
InputBindings parsed(const json& j) {
  std::vector<std::string> problems;
  InputBindings b = parseInputBindings(j, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  return b;
}

// Uses a bare Input with no setBindings call, so whatever responds here is built in. An unbound
// button is both not held and not known by name.
TEST(InputBindings, UnboundTheDevicesPressOnlyTheInterfacesButtons) {
  Input in;
  SdlInput sdl(in);
  for (const SDL_Event& e :
       {key(SDL_SCANCODE_F, true), key(SDL_SCANCODE_SPACE, true),
        padButton(SDL_CONTROLLER_BUTTON_Y, true), mouseButton(SDL_BUTTON_RIGHT, true),
        key(SDL_SCANCODE_ESCAPE, true), key(SDL_SCANCODE_RETURN, true)})
    sdl.handle(e);
  for (const char* game : {"Fire2", "Jump", "Fly"}) {
    EXPECT_FALSE(in.button(game)) << game;
    EXPECT_FALSE(in.knowsButton(game)) << game;
  }
  EXPECT_TRUE(in.button("Cancel"));
  EXPECT_TRUE(in.button("Submit"));
}

TEST(InputBindings, BoundControlsPressTheirButtonUntilTheLastIsReleased) {
  Input in;
  // nlohmann::json turns a braced list into an object when every element is a pair starting with a
  // string, and into an array otherwise. That is why the outer braces become objects and the key
  // names stay a list.
  in.setBindings(parsed({{"buttons",
                          {{"Dance", {{"keys", {"K", "LeftAlt"}}, {"gamepad", {"y"}}}},
                           {"Wave", {{"mouse", {"x1"}}}}}}}));
  EXPECT_TRUE(in.knowsButton("Dance"));
  SdlInput sdl(in);
  sdl.handle(key(SDL_SCANCODE_K, true));
  sdl.handle(key(SDL_SCANCODE_LALT, true));
  // Two keys hold Dance, so letting go of K must not release it while the other is down.
  sdl.handle(key(SDL_SCANCODE_K, false));
  EXPECT_TRUE(in.button("Dance")) << "Left Alt still holds it";
  sdl.handle(key(SDL_SCANCODE_LALT, false));
  EXPECT_FALSE(in.button("Dance"));
  sdl.handle(padButton(SDL_CONTROLLER_BUTTON_Y, true));
  EXPECT_TRUE(in.button("Dance"));
  sdl.handle(padButton(SDL_CONTROLLER_BUTTON_Y, false));
  sdl.handle(mouseButton(SDL_BUTTON_X1, true));
  EXPECT_TRUE(in.button("Wave"));

  // setBindings replaces the earlier set rather than adding to it, so K no longer presses Dance.
  // The SdlInput made before the change follows the new set without being rebuilt.
  in.setBindings(parsed({{"buttons", {{"Dance", {{"keys", {"M"}}}}}}}));  // rebound
  sdl.handle(key(SDL_SCANCODE_K, true));
  EXPECT_FALSE(in.button("Dance"));
  sdl.handle(key(SDL_SCANCODE_M, true));
  EXPECT_TRUE(in.button("Dance"));
}

// Each case pairs a valid Space binding for Jump with a single fault. The fault must give exactly
// one problem, and the valid binding must survive it.
TEST(InputBindings, EachBadEntryIsNamedAndTheGoodOnesStay) {
  struct Case {
    json buttons;
    // Path that the message must quote, with a zero-based index for list entries: "Spacebar" in
    // second place is reported as buttons.Jump.keys[1].
    std::string field;
  };
  const Case cases[] = {
      {{{"Jump", {{"keys", {"Space", "Spacebar"}}}}}, "buttons.Jump.keys[1]"},
      {{{"Jump", {{"keys", {"Space", 32}}}}}, "buttons.Jump.keys[1]"},
      {{{"Jump", {{"keys", {"Space"}}, {"gamepad", {"z"}}}}}, "buttons.Jump.gamepad[0]"},
      {{{"Jump", {{"keys", {"Space"}}, {"mouse", {"left"}}}}}, "buttons.Jump.mouse[0]"},
      {{{"Jump", {{"keys", {"Space"}}, {"feet", {"left"}}}}}, "buttons.Jump.feet"},
      {{{"Jump", {{"keys", {"Space"}}, {"mouse", "right"}}}}, "buttons.Jump.mouse"},
      {{{"Jump", {{"keys", {"Space"}}}}, {"Dash", "Q"}}, "buttons.Dash"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::vector<std::string> problems;
    const InputBindings b = parseInputBindings({{"buttons", c.buttons}}, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("\"" + c.field + "\""), std::string::npos) << problems[0];
    // One key binding left means that the faulty entry added nothing and did not take the rest of
    // its button with it.
    ASSERT_EQ(b.keys.size(), 1u);
    EXPECT_EQ(b.keys[0].button, "Jump");
    EXPECT_EQ(b.keys[0].code, SDL_SCANCODE_SPACE);
  }
  // A root that is not an object yields no bindings and a single problem instead of an exception.
  std::vector<std::string> problems;
  EXPECT_TRUE(parseInputBindings(json::array(), problems).buttons().empty());
  EXPECT_EQ(problems.size(), 1u);
}

// Folders are tried in order. One without the file is passed over, but a file that cannot be
// parsed ends the search, so a later good folder does not hide the mistake.
TEST(InputBindings, TheFirstContentFolderWithAFileBindsAndABadFileIsNamed) {
  testing_support::TempDir first, second, broken;
  std::filesystem::create_directories(second.path() / "config");
  std::filesystem::create_directories(broken.path() / "config");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(second.path() / "config" / "input.json")
      << R"({"buttons": {"Jump": {"keys": ["Space"]}}})";
  // The text stops in the middle of an object, which makes it invalid JSON.
  std::ofstream(broken.path() / "config" / "input.json") << R"({"buttons": {"Jump": )";
  EXPECT_EQ(loadInputBindings({first.path(), second.path(), broken.path()}).buttons(),
            std::set<std::string>{"Jump"});

  // Limits the search to lines logged by the second load; find gives an index, so 0 or more means
  // found.
  const size_t before = log().lines().size();
  EXPECT_TRUE(loadInputBindings({broken.path(), second.path()}).buttons().empty());
  EXPECT_GE(
      log().find((broken.path() / "config" / "input.json").string() + ": not valid JSON", before),
      0);
}

}  // namespace
