/*
 * Turns a JSON description of button bindings into lists of device codes paired with button names.
 * loadInputBindings() finds the file and parses its text; parseInputBindings() checks the
 * structure and resolves each control name through one lookup function per device. The lookups
 * share a contract: a code of 0 or more, or -1 for an unknown name. Problems are collected as text
 * while parsing goes on, so a mistyped control costs only its own binding.
 */
#include "platform/input/InputBindings.h"

#include <SDL.h>
#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/input/SdlInput.h"

namespace engine {
namespace {

// Searches SdlInput::keyName() in reverse, so both directions share one table. Codes without a
// name yield an empty string there, so an empty `name` would match the first of them; the parser
// has to filter it out beforehand.
int keyCode(const std::string& name) {
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
    if (name == SdlInput::keyName(static_cast<SDL_Scancode>(code))) return code;
  return -1;
}

int mouseCode(const std::string& name) {
  static const std::map<std::string, int> codes{{"right", SDL_BUTTON_RIGHT},
                                                {"middle", SDL_BUTTON_MIDDLE},
                                                {"x1", SDL_BUTTON_X1},
                                                {"x2", SDL_BUTTON_X2}};
  auto it = codes.find(name);
  return it == codes.end() ? -1 : it->second;
}

int gamepadCode(const std::string& name) {
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
  return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
}

}  // namespace

std::set<std::string> InputBindings::buttons() const {
  std::set<std::string> names;
  for (const auto* list : {&keys, &mouse, &gamepad})
    for (const Binding& b : *list) names.insert(b.button);
  return names;
}

InputBindings parseInputBindings(const nlohmann::json& j, std::vector<std::string>& problems) {
  InputBindings out;
  auto problem = [&](const std::string& field, const std::string& what) {
    problems.push_back(fmt::format("field \"{}\": {}", field, what));
  };
  // The order matters: the key must be known to exist before a const JSON object is indexed with
  // it.
  if (!j.is_object() || !j.contains("buttons") || !j["buttons"].is_object()) {
    problem("buttons", "must be an object of button names");
    return out;
  }
  struct Device {
    const char* field;
    int (*code)(const std::string&);
    std::vector<InputBindings::Binding>* into;
  };
  const Device devices[] = {{"keys", keyCode, &out.keys},
                            {"mouse", mouseCode, &out.mouse},
                            {"gamepad", gamepadCode, &out.gamepad}};
  for (const auto& [button, controls] : j["buttons"].items()) {
    const std::string where = "buttons." + button;
    if (button.empty() || !controls.is_object()) {
      problem(where, "must be an object of \"keys\", \"mouse\" and \"gamepad\" lists");
      continue;
    }
    for (const auto& [field, list] : controls.items()) {
      const Device* device = nullptr;
      for (const Device& d : devices)
        if (field == d.field) device = &d;
      if (!device) {
        problem(where + "." + field, "unknown; use \"keys\", \"mouse\" or \"gamepad\"");
        continue;
      }
      if (!list.is_array()) {
        problem(where + "." + field, "must be a list of names");
        continue;
      }
      // For "Leap" with keys ["Space", "Foo"], the first entry is stored and the second is
      // reported as buttons.Leap.keys[1]. An entry that is not a string becomes an empty name and
      // is refused the same way.
      for (size_t i = 0; i < list.size(); ++i) {
        const std::string name = list[i].is_string() ? list[i].get<std::string>() : "";
        const int code = name.empty() ? -1 : device->code(name);
        if (code < 0)
          problem(fmt::format("{}.{}[{}]", where, field, i), "no such control " + list[i].dump());
        else
          device->into->push_back({code, button});
      }
    }
  }
  return out;
}

InputBindings loadInputBindings(const std::vector<std::filesystem::path>& contentRoots) {
  // The first root that has the file decides. If that file cannot be read or parsed, later roots
  // are not tried.
  for (const auto& root : contentRoots) {
    const std::filesystem::path file = root / "config" / "input.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) continue;
    std::string text;
    if (!readFile(file, text)) {
      log().contentError(file.string(), "cannot be read; no game buttons are bound");
      return {};
    }
    // With exceptions turned off, malformed text gives a discarded value to test for instead of a
    // throw.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
      log().contentError(file.string(), "not valid JSON; no game buttons are bound");
      return {};
    }
    std::vector<std::string> problems;
    InputBindings b = parseInputBindings(j, problems);
    for (const std::string& p : problems) log().contentError(file.string(), p);
    return b;
  }
  return {};
}

}  // namespace engine
