#include <fmt/format.h>

#include "platform/anim/Animator.h"
#include "platform/automation/DriverCommands.h"
#include "platform/core/AutomationCommands.h"
#include "platform/core/Engine.h"
#include "platform/core/Globals.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace engine::driver {
namespace {
bool requireBool(const json& req, const char* key) {
  if (!req.contains(key) || !req[key].is_boolean())
    throw AutomationError(fmt::format("\"{}\" must be true or false", key));
  return req[key].get<bool>();
}

int requireInt(const json& req, const char* key) {
  if (!req.contains(key) || !req[key].is_number_integer())
    throw AutomationError(fmt::format("\"{}\" must be an integer", key));
  const auto v = req[key].get<long long>();
  if (v < INT32_MIN || v > INT32_MAX)
    throw AutomationError(fmt::format("\"{}\" is out of range", key));
  return static_cast<int>(v);
}
}  // namespace

json input(Engine& e, const json& req) {
  Input* in = e.subsystem<Input>();
  if (!in) throw AutomationError("this engine has no input");
  if (req.contains("axis")) {
    if (!req.contains("value") || !req["value"].is_number())
      throw AutomationError("\"value\" must be a number");
    in->setAxis(requireString(req, "axis"), req["value"].get<float>());
  } else if (req.contains("button")) {
    in->setButton(requireString(req, "button"), requireBool(req, "down"));
  } else if (req.contains("key")) {
    in->setKey(requireString(req, "key"), requireBool(req, "down"));
  } else if (req.contains("pointer")) {
    const json& p = req["pointer"];
    if (!p.is_object() || !p.contains("x") || !p["x"].is_number() || !p.contains("y") ||
        !p["y"].is_number())
      throw AutomationError("\"pointer\" needs numbers \"x\" and \"y\"");
    int id = 0;  // 0 is the mouse; fingers are 1 and up
    if (p.contains("id")) {
      if (!p["id"].is_number_integer() || p["id"].get<int>() < 0 || p["id"].get<int>() > 9)
        throw AutomationError("pointer \"id\" must be an integer 0..9");
      id = p["id"].get<int>();
    }
    in->setPointer(id, {p["x"].get<float>(), p["y"].get<float>()}, p.value("down", false));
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
  if (!entry) throw AutomationError(fmt::format("no global \"{}\"", name));
  if (!req.contains("value")) throw AutomationError("\"value\" is missing");
  if (auto err = entry->set(req["value"]); !err.empty()) throw AutomationError(name + ": " + err);
  return {{"value", entry->get()}};
}

json settings(Engine& e, const json&) {
  return {{"settings", e.settings().all()}};
}

json setsetting(Engine& e, const json& req) {
  e.settings().setInt(requireString(req, "key"), requireInt(req, "value"));
  if (!e.settings().save()) throw AutomationError("the stored settings could not be saved");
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
  if (!a) throw AutomationError(fmt::format("object \"{}\" has no Animator", o.path()));
  json params = json::object();
  for (auto& [k, v] : a->bools()) params[k] = v;
  for (auto& [k, v] : a->floats()) params[k] = v;
  json reply = {{"parameters", params}};
  if (std::string state = a->stateName(); !state.empty()) reply["state"] = state;
  return reply;
}

json log(Engine&, const json& req) {
  const auto& lines = engine::log().lines();
  long long since = 0;
  if (req.contains("since")) {
    if (!req["since"].is_number_integer() || req["since"].get<long long>() < 0)
      throw AutomationError("\"since\" must be a non-negative integer");
    since = req["since"].get<long long>();
  }
  json out = json::array();
  for (size_t i = static_cast<size_t>(since); i < lines.size(); ++i) out.push_back(lines[i]);
  return {{"lines", out}, {"next", lines.size()}};
}

json setnetwork(Engine& e, const json& req) {
  e.app().setInternetReachable(requireBool(req, "reachable"));
  return json::object();
}

}  // namespace engine::driver
