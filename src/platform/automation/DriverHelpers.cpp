/*
 * Request checks shared by the commands. The require functions throw AutomationError for a missing
 * or wrong field; the optional ones use their default only when the key is absent. Object and
 * component lookups build on these, so a command can use the returned reference without a null
 * test.
 */
#include <fmt/format.h>

#include "platform/automation/DriverCommands.h"
#include "platform/core/AutomationCommands.h"
#include "platform/core/Engine.h"

namespace engine::driver {

std::string quotedName(std::string_view text) {
  // JSON-escaped, so a NUL or a quote inside cannot cut or bend the message.
  return json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string requireString(const json& req, const char* key) {
  if (!req.contains(key) || !req[key].is_string())
    throw AutomationError(fmt::format("\"{}\" must be a string", key));
  return req[key].get<std::string>();
}

bool requireBool(const json& req, const char* key) {
  if (!req.contains(key) || !req[key].is_boolean())
    throw AutomationError(fmt::format("\"{}\" must be true or false", key));
  return req[key].get<bool>();
}

// A key that is present must have the right type: even null is refused rather than treated as
// absent.
bool optionalBool(const json& req, const char* key, bool otherwise) {
  return req.contains(key) ? requireBool(req, key) : otherwise;
}

long long requireInt(const json& req, const char* key, long long lo, long long hi) {
  if (!req.contains(key) || !req[key].is_number())
    throw AutomationError(fmt::format("\"{}\" must be an integer", key));
  const auto v = exactInteger(req[key]);
  // Two messages for two cases: a number such as 2.5 is told it is not an integer, while one of
  // integer type that yields no value falls through to the range message.
  if (!v && !req[key].is_number_integer())
    throw AutomationError(fmt::format("\"{}\" must be an integer", key));
  // Both bounds are included: with lo 1 and hi 10, 10 passes and 11 is refused.
  if (!v || *v < lo || *v > hi)
    throw AutomationError(fmt::format("\"{}\" must be between {} and {}", key, lo, hi));
  return *v;
}

long long optionalInt(const json& req, const char* key, long long otherwise, long long lo,
                      long long hi) {
  return req.contains(key) ? requireInt(req, key, lo, hi) : otherwise;
}

float requireNumber(const json& req, const char* key) {
  if (!req.contains(key) || !req[key].is_number())
    throw AutomationError(fmt::format("\"{}\" must be a number", key));
  const auto f = finiteFloat(req[key]);
  if (!f) throw AutomationError(fmt::format("\"{}\" must be a finite number", key));
  return *f;
}

SceneObject& requireObject(Engine& e, const json& req) {
  const std::string path = requireString(req, "path");
  SceneObject* o = e.world().findPath(path);
  if (!o) throw AutomationError(fmt::format("no object at path {}", quotedName(path)));
  return *o;
}

// The path is checked before the component, so a request wrong in both is told about the path.
Component& requireComponent(Engine& e, const json& req) {
  SceneObject& o = requireObject(e, req);
  const std::string type = requireString(req, "component");
  Component* c = o.findComponent(type);
  if (!c)
    throw AutomationError(
        fmt::format("object {} has no component {}", quotedName(o.path()), quotedName(type)));
  return *c;
}

// Reads the clock and scene at the time of the call, so a command that moves time must call it
// afterwards.
json timeReply(Engine& e) {
  return {{"frame", e.clock().frameCount()},
          {"time", e.clock().time()},
          {"unscaledTime", e.clock().unscaledTime()},
          {"timeScale", e.clock().timeScale()},
          {"scene", e.scenes().activeScene()}};
}

}  // namespace engine::driver
