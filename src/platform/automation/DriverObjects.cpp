/*
 * Answers the driver's requests about scene objects and their components: listing, inspecting,
 * changing, calling operations and clicking. Handlers for one object or component find it first
 * through the shared require helpers, then check the rest of the request, and act after that.
 * Input they refuse ends as an AutomationError. The replies of set, setpose, setactive and
 * setenabled are read back from the target, so they show what it holds now and not what was sent.
 */
#include <fmt/format.h>

#include "platform/automation/DriverCommands.h"
#include "platform/core/AutomationCommands.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace engine::driver {
namespace {

json vec3(const Vec3& v) {
  return json::array({v.x, v.y, v.z});
}

json summary(const SceneObject& o) {
  return {{"path", o.path()},
          {"name", o.name()},
          {"tag", o.tag()},
          {"active", o.activeSelf()},
          {"activeInHierarchy", o.activeInHierarchy()}};
}

// Paths in requests resolve from the world's roots.
class WorldResolver : public RefResolver {
 public:
  // Keeps a reference, so a resolver must not outlive its world; `set` makes one for a single
  // request.
  explicit WorldResolver(const World& w) : world_(w) {}
  SceneObject* resolve(std::string_view path) const override { return world_.findPath(path); }

 private:
  const World& world_;
};

// Turns an unknown name into an AutomationError, so `call` can use the result without a null
// check.
const OpInfo& requireOp(Component& c, const json& req) {
  const std::string name = requireString(req, "op");
  const OpInfo* op = c.type().op(name);
  if (!op)
    throw AutomationError(fmt::format("{} has no operation {}", c.type().name, quotedName(name)));
  return *op;
}

}  // namespace

// Walks depth first, parents before their children, from the world's roots or from the children of
// the object at "under", which is not listed itself. Tag, name and component must all match where
// given; an object that fails them still has its children visited.
json objects(Engine& e, const json& req) {
  const bool includeInactive = optionalBool(req, "includeInactive", false);
  std::vector<SceneObject*> starts;
  if (req.contains("under")) {
    const std::string underPath = requireString(req, "under");
    SceneObject* under = e.world().findPath(underPath);
    if (!under) throw AutomationError("no object at path " + quotedName(underPath));
    for (Transform* c : under->transform().children()) starts.push_back(&c->object());
  } else {
    starts = e.world().roots();
  }
  // An empty tag or name counts as no filter, the same as leaving the key out.
  const std::string tag = req.contains("tag") ? requireString(req, "tag") : "";
  const std::string name = req.contains("name") ? requireString(req, "name") : "";
  const std::string component = req.contains("component") ? requireString(req, "component") : "";
  // An empty component name would otherwise pass for no filter.
  if (req.contains("component") && component.empty())
    throw AutomationError("\"component\" must name a component type (leave it out for any)");
  // A misspelt type gets an error here rather than an empty list.
  if (!component.empty() && !TypeRegistry::instance().find(component))
    throw AutomationError("no component type " + quotedName(component));
  json list = json::array();
  // A std::function, because the lambda has to call itself by name.
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    // Returning here skips the children too, since nothing below an inactive object is active in
    // the hierarchy.
    if (!includeInactive && !o.activeInHierarchy()) return;
    if ((tag.empty() || o.tag() == tag) && (name.empty() || o.name() == name) &&
        (component.empty() || o.findComponent(component)))
      list.push_back(summary(o));
    for (Transform* c : o.transform().children()) walk(c->object());
  };
  for (SceneObject* s : starts) walk(*s);
  return {{"objects", list}};
}

// Children are given by name only, the parent by path, or null when there is none. "screenRect"
// holds min x, min y, max x, max y rather than a size, and is left out when there is no UiSystem
// or its layout has no node for the object.
json object(Engine& e, const json& req) {
  SceneObject& o = requireObject(e, req);
  json children = json::array();
  for (Transform* c : o.transform().children()) children.push_back(c->object().name());
  json components = json::array();
  for (auto& c : o.components())
    components.push_back({{"type", c->type().name}, {"enabled", c->enabled()}});
  json reply = summary(o);
  // `summary` is shared with `objects`, whose entries need the path; this reply goes without it.
  reply.erase("path");
  reply["layer"] = o.layer();
  reply["position"] = vec3(o.transform().position());
  reply["euler"] = vec3(o.transform().eulerAngles());
  reply["scale"] = vec3(o.transform().localScale());
  reply["parent"] = o.parent() ? json(o.parent()->path()) : json(nullptr);
  reply["children"] = children;
  reply["components"] = components;
  // Where an interface object is laid out now, for tools that tap it.
  if (auto* ui = e.subsystem<UiSystem>())
    if (const UiNode* node = ui->layout().find(o))
      reply["screenRect"] = {node->rect.min.x, node->rect.min.y, node->rect.max.x,
                             node->rect.max.y};
  return reply;
}

json get(Engine& e, const json& req) {
  Component& c = requireComponent(e, req);
  const std::string name = requireString(req, "field");
  const FieldInfo* f = c.type().field(name);
  if (!f) throw AutomationError(fmt::format("{} has no field {}", c.type().name, quotedName(name)));
  return {{"value", f->get(c)}};
}

json set(Engine& e, const json& req) {
  Component& c = requireComponent(e, req);
  const std::string name = requireString(req, "field");
  const FieldInfo* f = c.type().field(name);
  if (!f) throw AutomationError(fmt::format("{} has no field {}", c.type().name, quotedName(name)));
  if (!req.contains("value")) throw AutomationError("\"value\" is missing");
  WorldResolver resolver(e.world());
  // An empty string means the value was accepted; other text is the reason, passed on with the
  // type and field in front.
  if (auto err = f->set(c, req["value"], &resolver); !err.empty())
    throw AutomationError(fmt::format("{}.{}: {}", c.type().name, name, err));
  return {{"value", f->get(c)}};
}

json call(Engine& e, const json& req) {
  Component& c = requireComponent(e, req);
  const OpInfo& op = requireOp(c, req);
  // "args": a list of the arguments, or the one argument itself.
  json arg;
  if (req.contains("args")) {
    const json& args = req["args"];
    // [] becomes null, [5] becomes 5 and [1, 2] stays a list. A single argument that is itself a
    // list can be wrapped: [[1, 2]] becomes [1, 2].
    arg = !args.is_array() ? args : args.empty() ? json() : args.size() == 1 ? args[0] : args;
  }
  // Arguments are checked before the operation runs; a failure inside the operation is reported
  // separately below.
  if (auto err = op.checkArgs(arg); !err.empty())
    throw AutomationError(fmt::format("operation \"{}\" {}", op.name, err));
  json result;
  if (auto err = op.call(c, arg, &result); !err.empty())
    throw AutomationError(fmt::format("{}: {}", op.name, err));
  // An operation that returns no value is answered with an empty object, whatever `result` holds.
  json reply = json::object();
  if (op.returnsValue) reply["value"] = result;
  return reply;
}

json setpose(Engine& e, const json& req) {
  SceneObject& o = requireObject(e, req);
  if (!req.contains("position") && !req.contains("euler"))
    throw AutomationError("setpose needs \"position\", \"euler\" or both");
  Vec3 position = o.transform().position(), euler = o.transform().eulerAngles();
  // Each pair ties a request key to the local it is parsed into; an absent key leaves its local at
  // the present pose.
  for (auto [key, value] : {std::pair{"position", &position}, std::pair{"euler", &euler}})
    if (req.contains(key))
      if (auto err = FieldTraits<Vec3>::fromJson(*value, req[key], nullptr); !err.empty())
        throw AutomationError(fmt::format("\"{}\": {}", key, err));
  // Both are checked before either is applied: a refused request changes nothing.
  if (req.contains("position")) o.transform().setPosition(position);
  if (req.contains("euler")) o.transform().setEulerAngles(euler);
  // A body on the object (or carried by it) is placed there too, also for queries made now.
  if (auto* physics = e.subsystem<Physics>()) physics->syncTransforms();
  return {{"position", vec3(o.transform().position())},
          {"euler", vec3(o.transform().eulerAngles())}};
}

// Under an inactive parent the reply can say "active" true and "activeInHierarchy" false.
json setactive(Engine& e, const json& req) {
  SceneObject& o = requireObject(e, req);
  o.setActive(requireBool(req, "active"));
  return {{"active", o.activeSelf()}, {"activeInHierarchy", o.activeInHierarchy()}};
}

json setenabled(Engine& e, const json& req) {
  Component& c = requireComponent(e, req);
  c.setEnabled(requireBool(req, "enabled"));
  return {{"enabled", c.enabled()}};
}

// The click happens only after three refusals are ruled out, each with its own message: no Button
// on the object, an object that is inactive in the hierarchy, and a button that is not clickable
// now.
json click(Engine& e, const json& req) {
  SceneObject& o = requireObject(e, req);
  Button* b = o.getComponent<Button>();
  if (!b) throw AutomationError(fmt::format("object {} is not a button", quotedName(o.path())));
  if (!o.activeInHierarchy())
    throw AutomationError(fmt::format("button {} is hidden", quotedName(o.path())));
  if (!b->clickable())
    throw AutomationError(fmt::format("button {} cannot be pressed now", quotedName(o.path())));
  b->click();
  return json::object();
}

}  // namespace engine::driver
