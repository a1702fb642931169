#pragma once
// Which keys, mouse buttons and controller buttons press which named Input
// button. The engine binds only its interface navigation itself (SdlInput);
// a game's own buttons come from its content, config/input.json:
//
//   {"buttons": {"Leap": {"keys": ["Space"], "gamepad": ["a"]},
//                "Grab": {"keys": ["G", "LeftAlt"], "mouse": ["right"]}}}
//
// Keys by Input's key names ("W", "LeftShift", "Space", "F1", ...), mouse
// buttons "right", "middle", "x1", "x2" (the left one is the pointer), and
// controller buttons by SDL's names ("a", "b", "x", "y", "back", "start",
// "leftshoulder", "rightshoulder", "leftstick", "rightstick", "dpup", ...).

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

namespace engine {

struct InputBindings {
  struct Binding {
    int code;  // SDL scancode, mouse button or controller button
    std::string button;
  };
  std::vector<Binding> keys, mouse, gamepad;

  // Every button name bound.
  std::set<std::string> buttons() const;
};

// The bindings in `j`; each entry that is wrong is left out with a line in
// `problems` naming its field ("buttons.Leap.keys[1]").
InputBindings parseInputBindings(const nlohmann::json& j, std::vector<std::string>& problems);
// config/input.json of the first content root that has one; its problems go to
// the log as content errors naming the file and field, the good entries stay.
// None bound when no root has one.
InputBindings loadInputBindings(const std::vector<std::filesystem::path>& contentRoots);

}  // namespace engine
