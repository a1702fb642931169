#include <fmt/format.h>

#include "platform/automation/DriverCommands.h"
#include "platform/core/AutomationCommands.h"
#include "platform/core/Engine.h"

namespace engine::driver {

std::string requireString(const json& req, const char* key) {
  if (!req.contains(key) || !req[key].is_string())
    throw AutomationError(fmt::format("\"{}\" must be a string", key));
  return req[key].get<std::string>();
}

SceneObject& requireObject(Engine& e, const json& req) {
  const std::string path = requireString(req, "path");
  SceneObject* o = e.world().findPath(path);
  if (!o) throw AutomationError(fmt::format("no object at path \"{}\"", path));
  return *o;
}

Component& requireComponent(Engine& e, const json& req) {
  SceneObject& o = requireObject(e, req);
  const std::string type = requireString(req, "component");
  Component* c = o.findComponent(type);
  if (!c) throw AutomationError(fmt::format("object \"{}\" has no component {}", o.path(), type));
  return *c;
}

json timeReply(Engine& e) {
  return {{"frame", e.clock().frameCount()},
          {"time", e.clock().time()},
          {"unscaledTime", e.clock().unscaledTime()},
          {"timeScale", e.clock().timeScale()},
          {"scene", e.scenes().activeScene()}};
}

}  // namespace engine::driver
