/*
 * Describes a registered component type to the automation driver, turning its TypeInfo into JSON
 * so that a client can learn which fields and operations exist. Kinds are sent as names, not as
 * enum numbers.
 */
#include <fmt/format.h>

#include "platform/automation/DriverCommands.h"
#include "platform/core/AutomationCommands.h"
#include "platform/core/TypeInfo.h"

namespace engine::driver {

json type(Engine&, const json& req) {
  const std::string name = requireString(req, "component");
  const TypeInfo* t = TypeRegistry::instance().find(name);
  if (!t) throw AutomationError("no component type " + quotedName(name));
  json fields = json::array();
  for (const FieldInfo& f : t->fields)
    fields.push_back({{"name", f.name}, {"kind", fieldKindName(f.kind)}, {"detail", f.detail}});
  json ops = json::array();
  for (const OpInfo& o : t->ops) {
    // Keeps the order of o.args, so position in the array is position in the call.
    json args = json::array();
    for (ArgKind a : o.args) args.push_back(argKindName(a));
    ops.push_back({{"name", o.name}, {"args", args}, {"returnsValue", o.returnsValue}});
  }
  return {{"fields", fields}, {"ops", ops}};
}

}  // namespace engine::driver
