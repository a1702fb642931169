/*
 * Runs a control's change call; an "arg" set in the data wins over the new value.
 */
#include "platform/ui/ValueCall.h"

#include "platform/core/SceneObject.h"

namespace engine {

std::string runValueCall(const ValueCall& call, float value) {
  if (!call.arg.is_null()) return runButtonCall(call);
  Component* comp = nullptr;
  const OpInfo* op = nullptr;
  if (auto err = resolveButtonCall(call, comp, op); !err.empty()) return err;
  // The argument list must be exactly one float; any other operation is called with null.
  const bool takesValue = op->args == std::vector<ArgKind>{ArgKind::Float};
  return op->call(*comp, takesValue ? Json(value) : Json(), nullptr);
}

}  // namespace engine
