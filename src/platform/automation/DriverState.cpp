/*
 * Serves the requests about input, globals, stored settings, animator parameters, the log, the
 * simulated network and the hash of the world. Input and global names are checked against the
 * known ones before a value is applied, and a refusal is thrown as AutomationError. Globals,
 * setting ranges and the log are reached process-wide, while the rest goes through the Engine
 * passed in.
 */
#include <fmt/format.h>

#include <optional>

#include "platform/anim/Animator.h"
#include "platform/automation/DriverCommands.h"
#include "platform/core/AutomationCommands.h"
#include "platform/core/Engine.h"
#include "platform/core/Globals.h"
#include "platform/core/Log.h"
#include "platform/core/SettingRanges.h"
#include "platform/core/Settings.h"
#include "platform/core/StateHash.h"
#include "platform/input/Input.h"

namespace engine::driver {

// One control per request: when several keys are present, the first of axis, button, key and
// pointer is used and the others are ignored.
json input(Engine& e, const json& req) {
  Input* in = e.subsystem<Input>();
  if (!in) throw AutomationError("this engine has no input");
  if (req.contains("axis")) {
    const std::string axis = requireString(req, "axis");
    if (!in->knowsAxis(axis)) throw AutomationError("no input axis " + quotedName(axis));
    // The number is read before setAxis is entered, so a missing or bad one throws with the axis
    // unchanged.
    in->setAxis(axis, requireNumber(req, "value"));
  } else if (req.contains("button")) {
    const std::string button = requireString(req, "button");
    if (!in->knowsButton(button)) throw AutomationError("no input button " + quotedName(button));
    in->setButton(button, requireBool(req, "down"));
  } else if (req.contains("key")) {
    const std::string key = requireString(req, "key");
    if (!in->knowsKey(key)) throw AutomationError("no key named " + quotedName(key));
    in->setKey(key, requireBool(req, "down"));
  } else if (req.contains("pointer")) {
    const json& p = req["pointer"];
    if (!p.is_object()) throw AutomationError("\"pointer\" needs numbers \"x\" and \"y\"");
    const float x = requireNumber(p, "x");
    const float y = requireNumber(p, "y");
    const int id = static_cast<int>(optionalInt(p, "id", 0, 0, 9));  // 0 is the mouse, fingers 1..9
    // Without "down" the pointer is set as not pressed, so a drag has to repeat it in each
    // request.
    in->setPointer(id, {x, y}, optionalBool(p, "down", false));
  } else {
    throw AutomationError("input needs one of \"axis\", \"button\", \"key\" or \"pointer\"");
  }
  return json::object();
}

json globals(Engine&, const json&) {
  json g = json::object();
  for (auto& entry : Globals::instance().entries()) g[entry.name] = entry.get();
  return {{"globals", g}};
}

json setglobal(Engine&, const json& req) {
  const std::string name = requireString(req, "field");
  const Globals::Entry* entry = Globals::instance().find(name);
  if (!entry) throw AutomationError(fmt::format("no global {}", quotedName(name)));
  if (!req.contains("value")) throw AutomationError("\"value\" is missing");
  if (auto err = entry->set(req["value"]); !err.empty()) throw AutomationError(name + ": " + err);
  return {{"value", entry->get()}};
}

json settings(Engine& e, const json&) {
  return {{"settings", e.settings().all()}};
}

json setsetting(Engine& e, const json& req) {
  const std::string key = requireString(req, "key");
  // The range check comes before the cast, which needs both limits to fit in an int.
  const int value = static_cast<int>(requireInt(req, "value", -kOutsideIntLimit, kOutsideIntLimit));
  if (auto problem = SettingRanges::instance().problem(key, value); !problem.empty())
    throw AutomationError(fmt::format("\"value\": {} for {}", problem, quotedName(key)));
  Settings& settings = e.settings();
  // nullopt records that the key was absent, which a stored 0 could not tell. If saving fails, a
  // key that held 3 goes back to 3 and an absent one is deleted again.
  const std::optional<int> before =
      settings.hasKey(key) ? std::optional<int>(settings.getInt(key)) : std::nullopt;
  settings.setInt(key, value);
  if (!settings.save()) {
    // A refused request changes nothing, also in memory.
    if (before)
      settings.setInt(key, *before);
    else
      settings.deleteKey(key);
    throw AutomationError("the stored settings could not be saved");
  }
  return json::object();
}

json deletesetting(Engine& e, const json& req) {
  e.settings().deleteKey(requireString(req, "key"));
  if (!e.settings().save()) throw AutomationError("the stored settings could not be saved");
  return json::object();
}

json animator(Engine& e, const json& req) {
  SceneObject& o = requireObject(e, req);
  Animator* a = o.getComponent<Animator>();
  if (!a) throw AutomationError(fmt::format("object {} has no Animator", quotedName(o.path())));
  json params = json::object();
  for (auto& [k, v] : a->bools()) params[k] = v;
  // Bools and floats share one object, so a float would replace a bool of the same name.
  for (auto& [k, v] : a->floats()) params[k] = v;
  json reply = {{"parameters", params}};
  if (std::string state = a->stateName(); !state.empty()) reply["state"] = state;
  return reply;
}

json log(Engine&, const json& req) {
  // The qualified name is needed: inside this namespace a plain `log` is the driver command.
  const auto& log = engine::log();
  const long long since = optionalInt(req, "since", 0, 0, INT64_MAX);
  json out = json::array();
  for (size_t i = std::max(static_cast<size_t>(since), log.dropped()); i < log.total(); ++i)
    out.push_back(log.lines()[i - log.dropped()]);
  // Passing "next" back as "since" continues with the lines logged after this reply.
  return {{"lines", out}, {"next", log.total()}};
}

json setnetwork(Engine& e, const json& req) {
  e.app().setInternetReachable(requireBool(req, "reachable"));
  return json::object();
}

json statehash(Engine& e, const json&) {
  // Padded with zeros to 16 digits, and sent as text because JSON readers that hold numbers as
  // doubles would round a large 64-bit value.
  return {{"hash", fmt::format("{:016x}", stateHash(e.world()))},
          {"objects", e.world().objectCount()},
          {"frame", e.clock().frameCount()}};
}

}  // namespace engine::driver
