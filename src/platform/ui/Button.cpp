#include "platform/ui/Button.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine {

Json FieldTraits<ButtonCall>::toJson(const ButtonCall& c) {
  Json j = {{"target", c.target ? Json(c.target->path()) : Json(nullptr)},
            {"component", c.component},
            {"op", c.op}};
  if (!c.arg.is_null()) j["arg"] = c.arg;
  return j;
}

std::string FieldTraits<ButtonCall>::fromJson(ButtonCall& c, const Json& j, const RefResolver* r) {
  if (!j.is_object()) return "expected {\"target\", \"component\", \"op\", \"arg\"?}";
  for (auto& [k, v] : j.items())
    if (k != "target" && k != "component" && k != "op" && k != "arg")
      return "unknown key \"" + k + "\" in a button call";
  if (!j.contains("op") || !j["op"].is_string() || !j.contains("component") ||
      !j["component"].is_string())
    return "a button call needs \"component\" and \"op\" names";
  ButtonCall out;
  SceneObject* target = nullptr;
  if (auto err = objectRefFromJson(target, j.value("target", Json()), r); !err.empty()) return err;
  if (!target) return "a button call needs a \"target\" object";
  out.target = target;
  out.component = j["component"];
  out.op = j["op"];
  out.arg = j.value("arg", Json());
  const Component* comp = target->findComponent(out.component);
  if (!comp) return "object \"" + target->path() + "\" has no " + out.component;
  const OpInfo* op = comp->type().op(out.op);
  if (!op) return out.component + " has no operation \"" + out.op + "\"";
  if ((op->arg == ArgKind::None) != out.arg.is_null())
    return "operation \"" + out.op + "\" takes " +
           (op->arg == ArgKind::None ? std::string("no argument")
                                     : std::string("a ") + std::string(argKindName(op->arg)) + " argument");
  c = std::move(out);
  return {};
}

std::string runButtonCall(const ButtonCall& call) {
  SceneObject* target = call.target.get();
  if (!target) return "the target no longer exists";
  Component* comp = target->findComponent(call.component);
  if (!comp) return target->path() + " has no " + call.component;
  const OpInfo* op = comp->type().op(call.op);
  if (!op) return call.component + " has no operation \"" + call.op + "\"";
  return op->call(*comp, call.arg, nullptr);
}

bool Button::clickable() const { return isActiveAndEnabled() && interactable; }

bool Button::click() {
  if (!clickable()) return false;
  ++clicks_;
  // Copy: a call may change this button's bindings or destroy it.
  const auto calls = onClick;
  for (auto& c : calls)
    if (auto err = runButtonCall(c); !err.empty()) log().contentError(describe(), "click: " + err);
  return true;
}

void Button::reflect(TypeBuilder<Button>& t) {
  t.field("onClick", &Button::onClick)
      .field("interactable", &Button::interactable)
      .op("click", &Button::click);
}

}  // namespace engine

SKY_COMPONENT(engine::Button)
