#pragma once
// A scripted minute of level 1 through the driver (walking, sprinting, flying, punching,
// jumping: physics, navigation and animation all running), shared by the tests that play
// the same run twice and compare the state.

#include <nlohmann/json.hpp>
#include <vector>

namespace level_one {

using nlohmann::json;

inline json axis(const char* name, double value) {
  return {{"cmd", "input"}, {"axis", name}, {"value", value}};
}
inline json button(const char* name, bool down) {
  return {{"cmd", "input"}, {"button", name}, {"down", down}};
}
inline json advance(double seconds) {
  return {{"cmd", "advance"}, {"seconds", seconds}};
}

inline json click(const char* path) {
  return {{"cmd", "click"}, {"path", path}};
}

// One minute of play, as a list of requests; the runs are compared after every advance.
inline std::vector<json> levelOneMinute() {
  constexpr const char* kFly = "Canvas/PlayerControls/Fly";
  std::vector<json> script = {axis("Vertical", 0.5),
                              axis("Horizontal", -1),
                              advance(8),  // a walk along a wall
                              button("Sprint", true),
                              axis("Vertical", -1),
                              axis("Horizontal", 0.3),
                              advance(6),
                              button("Sprint", false),
                              click(kFly),
                              axis("Vertical", 1),
                              axis("Horizontal", -0.5),
                              advance(8),  // a flight
                              click(kFly),
                              axis("Vertical", 0),
                              axis("Horizontal", 0),
                              advance(3)};
  for (int i = 0; i < 12; ++i)
    script.insert(script.end(), {click("Canvas/PlayerControls/Punch"), advance(0.5)});
  script.push_back(axis("Vertical", 1));
  for (int i = 0; i < 8; ++i)
    script.insert(script.end(), {axis("Horizontal", i % 2 ? 0.7 : -0.7), button("Jump", true),
                                 advance(0.1), button("Jump", false), advance(1.9)});
  script.insert(script.end(), {axis("Vertical", 0), axis("Horizontal", 0), advance(13)});
  return script;
}

// Level 1 of a first game from its controls card and briefing closed: where the minute starts.
inline std::vector<json> levelOneStart() {
  return {{{"cmd", "setglobal"}, {"field", "activeLevel"}, {"value", 1}},
          {{"cmd", "load"}, {"scene", "GamePlay"}},
          click("Panels/Tutorial/Card/GotIt"),
          click("DialogCanvas/Dialog/Close")};
}

}  // namespace level_one
