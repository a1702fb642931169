// The game's input names agree with its content: the bindings bind exactly the game's buttons,
// and every input name a scene or prefab gives (an on-screen button's shortcut or button, a
// kit's axis or button) is one the game or the engine knows, so a misspelt name in content
// cannot leave a control that does nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/input/Input.h"
#include "state/InputActions.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json readJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

// Every string value under `keys` anywhere in `j`, as "file: key: value".
void collect(const nlohmann::json& j, const std::set<std::string>& keys, const std::string& file,
             std::vector<std::pair<std::string, std::string>>& out) {
  if (j.is_object()) {
    for (auto& [key, value] : j.items()) {
      if (keys.count(key) && value.is_string())
        out.emplace_back(file + ": " + key, value.get<std::string>());
      collect(value, keys, file, out);
    }
  } else if (j.is_array()) {
    for (const nlohmann::json& e : j) collect(e, keys, file, out);
  }
}

std::vector<std::pair<std::string, std::string>> contentNames(const std::set<std::string>& keys) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const char* folder : {"scenes", "prefabs"})
    for (const auto& entry : fs::directory_iterator(fs::path(SKYGUARD_CONTENT_DIR) / folder))
      if (entry.path().extension() == ".json")
        collect(readJson(entry.path()), keys, entry.path().filename().string(), out);
  return out;
}

TEST(InputActionsTest, TheBindingsBindExactlyTheGamesButtons) {
  const nlohmann::json bindings =
      readJson(fs::path(SKYGUARD_CONTENT_DIR) / "config" / "input.json");
  ASSERT_TRUE(bindings.contains("buttons"));
  std::set<std::string> bound;
  for (auto& [name, binding] : bindings["buttons"].items()) bound.insert(name);
  const std::set<std::string> game(std::begin(InputActions::kBound),
                                   std::end(InputActions::kBound));
  EXPECT_EQ(bound, game);
}

TEST(InputActionsTest, EveryNameInTheScenesAndPrefabsIsKnown) {
  std::set<std::string> game(std::begin(InputActions::kBound), std::end(InputActions::kBound));
  const engine::Input standard;  // no bindings: the engine's own names only
  const auto buttons = contentNames({"shortcut", "buttonName", "sprintButton", "climbButton"});
  EXPECT_GT(buttons.size(), 20u) << "the scenes' on-screen buttons are found";
  for (const auto& [where, name] : buttons)
    EXPECT_TRUE(game.count(name) || standard.knowsButton(name)) << where << ": \"" << name << "\"";
  for (const auto& [where, name] :
       contentNames({"horizontalAxis", "verticalAxis", "throttleAxis", "steerAxis"}))
    EXPECT_TRUE(standard.knowsAxis(name)) << where << ": \"" << name << "\"";
}

}  // namespace
