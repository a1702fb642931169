#include "platform/ui/ValueCall.h"

#include "platform/core/SceneObject.h"

namespace engine {

std::string runValueCall(const ValueCall& call, float value) {
  if (!call.arg.is_null()) return runButtonCall(call);
  SceneObject* target = call.target.get();
  if (!target) return "the target no longer exists";
  Component* comp = target->findComponent(call.component);
  if (!comp) return target->path() + " has no " + call.component;
  const OpInfo* op = comp->type().op(call.op);
  if (!op) return call.component + " has no operation \"" + call.op + "\"";
  return op->call(*comp, op->arg == ArgKind::Float ? Json(value) : Json(), nullptr);
}

}  // namespace engine
