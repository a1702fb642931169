/*
 * Turns calls described in scene data into operations on components, and pointer presses into
 * those calls. callFromJson checks a call as it is read but keeps only the target reference and
 * names; resolveButtonCall looks up the component and operation afresh at each run. A press
 * records its pointer, the matching release leads to click(), and click() hands onClick to
 * runButtonCalls.
 */
#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiSystem.h"

namespace engine {

Json FieldTraits<ButtonCall>::toJson(const ButtonCall& c) {
  Json j = {{"target", c.target ? Json(c.target->path()) : Json(nullptr)},
            {"component", c.component},
            {"op", c.op}};
  // A null argument is left out and reads back as null, so the round trip keeps "no argument".
  if (!c.arg.is_null()) j["arg"] = c.arg;
  return j;
}

std::string FieldTraits<ButtonCall>::fromJson(ButtonCall& c, const Json& j, const RefResolver* r) {
  return callFromJson(c, j, r, false);
}

std::string callFromJson(ButtonCall& c, const Json& j, const RefResolver* r, bool valueArgument) {
  if (!j.is_object()) return "expected {\"target\", \"component\", \"op\", \"arg\"?}";
  for (auto& [k, v] : j.items())
    if (k != "target" && k != "component" && k != "op" && k != "arg")
      return "unknown key \"" + k + "\" in a call";
  if (!j.contains("op") || !j["op"].is_string() || !j.contains("component") ||
      !j["component"].is_string())
    return "a call needs \"component\" and \"op\" names";
  // Filled separately and moved into `c` only after every check passes, so a rejected call leaves
  // `c` unchanged.
  ButtonCall out;
  SceneObject* target = nullptr;
  if (auto err = objectRefFromJson(target, j.value("target", Json()), r); !err.empty()) return err;
  if (!target) return "a call needs a \"target\" object";
  out.target = target;
  out.component = j["component"];
  out.op = j["op"];
  out.arg = j.value("arg", Json());
  const Component* comp = target->findComponent(out.component);
  if (!comp) return "object \"" + target->path() + "\" has no " + out.component;
  const OpInfo* op = comp->type().op(out.op);
  if (!op) return out.component + " has no operation \"" + out.op + "\"";
  // Only an operation taking exactly one float may omit its argument here, since the value arrives
  // at run time. If an "arg" is given, say 3, it is still checked as usual.
  const bool takesValue =
      valueArgument && out.arg.is_null() && op->args == std::vector<ArgKind>{ArgKind::Float};
  // A wrong argument shows now, not at the first click.
  if (!takesValue)
    if (std::string err = op->checkArgs(out.arg); !err.empty())
      return "operation \"" + out.op + "\" " + err;
  c = std::move(out);
  return {};
}

// Use `component` and `op` only when the returned text is empty; a failure at the operation lookup
// has already set `component`.
std::string resolveButtonCall(const ButtonCall& call, Component*& component, const OpInfo*& op) {
  SceneObject* target = call.target.get();
  if (!target) return "the target no longer exists";
  component = target->findComponent(call.component);
  if (!component) return target->path() + " has no " + call.component;
  op = component->type().op(call.op);
  if (!op) return call.component + " has no operation \"" + call.op + "\"";
  return {};
}

std::string runButtonCall(const ButtonCall& call) {
  Component* component = nullptr;
  const OpInfo* op = nullptr;
  if (auto err = resolveButtonCall(call, component, op); !err.empty()) return err;
  return op->call(*component, call.arg, nullptr);
}

// A failing call is logged and the ones after it still run.
void runButtonCalls(const std::vector<ButtonCall>& calls, const Component& owner,
                    const char* which) {
  const auto copy = calls;  // a call may change the list or destroy its owner
  for (const ButtonCall& c : copy)
    if (auto err = runButtonCall(c); !err.empty())
      log().contentError(owner.describe(), std::string(which) + ": " + err);
}

bool Button::clickable() const {
  // With no engine or no UiSystem there is no modal layer to ask about, so the button's own state
  // decides.
  if (!isActiveAndEnabled() || !interactable) return false;
  const UiSystem* ui = Engine::exists() ? Engine::current().subsystem<UiSystem>() : nullptr;
  return !ui || ui->takesInput(object());  // not under a modal layer
}

bool Button::click() {
  if (!clickable()) return false;
  ++clicks_;
  if (UiSystem* ui = Engine::exists() ? Engine::current().subsystem<UiSystem>() : nullptr)
    ui->buttonClicked();
  // Copy: a call may change this button's bindings or destroy it.
  runButtonCalls(onClick, *this, "click");
  return true;
}

bool Button::pointerPressed(const PointerEvent& e) {
  // One pointer holds the button at a time; a second finger is refused until the first lets go.
  if (!clickable() || pressed()) return false;
  pressedBy_ = e.pointerId;
  return true;
}

void Button::pointerReleased(const PointerEvent& e, bool inside) {
  if (e.pointerId != pressedBy_) return;
  // Cleared before click(), so the calls see a button that is no longer pressed. click() tests
  // clickable() again, so a button made non-interactable during the press does nothing on release.
  pressedBy_ = -1;
  if (inside) click();
}

void Button::applyLook() {
  Image* image = targetGraphic ? targetGraphic.get() : getComponent<Image>();
  if (!image) return;
  // The first match wins: disabled over pressed, pressed over highlighted. A hovered button being
  // held therefore shows pressedColor.
  if (!interactable)
    image->tint = disabledColor;
  else if (pressed())
    image->tint = pressedColor;
  else if (hovered_ || focused_)
    image->tint = highlightedColor;
  else
    image->tint = normalColor;
}

// Forgets the press, so a button hidden while held does not come back looking pressed, and the
// late release of that pointer no longer matches and cannot click.
void Button::onDisable() {
  pressedBy_ = -1;
  hovered_ = false;
  focused_ = false;
}

void Button::reflect(TypeBuilder<Button>& t) {
  t.field("onClick", &Button::onClick)
      .field("interactable", &Button::interactable)
      .field("targetGraphic", &Button::targetGraphic)
      .field("normalColor", &Button::normalColor)
      .field("highlightedColor", &Button::highlightedColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .field("shortcut", &Button::shortcut)
      .op("click", &Button::click);
}

}  // namespace engine

SKY_COMPONENT(engine::Button)
