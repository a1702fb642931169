#pragma once
// An interface button. Each click runs its calls: an operation by name on a
// component of a target object, with an optional argument, as set in the scene:
//   "onClick": [{"target": "GameManager", "component": "GamePlayManager",
//                "op": "pauseGame"}, {"target": "...", "component": "...", "op": "setLevel", "arg":
//                3}]
//
// A pointer pressed and released on it clicks it; released elsewhere, nothing
// happens. Its image (`targetGraphic`, else the Image on its own object) is
// tinted by state: normal, highlighted (mouse over), pressed, disabled. While it
// is shown and not under a panel, the Input button named by `shortcut` clicks it too (keyboard and
// gamepad, docs/controls.md), and it can take the keyboard and controller
// focus (FocusNavigator).

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTarget.h"

namespace engine {

struct ButtonCall {
  Ref<SceneObject> target;
  std::string component;
  std::string op;
  Json arg;  // null: no argument
};

template <>
struct FieldTraits<ButtonCall> {
  static constexpr FieldKind kind = FieldKind::String;
  static std::string detail() { return "call"; }
  static Json toJson(const ButtonCall& c);
  static std::string fromJson(ButtonCall& c, const Json& j, const RefResolver* r);
};

// Reads a call; with `valueArgument`, an operation taking a float may be given
// no "arg" (it then receives the changed value, see ValueCall).
std::string callFromJson(ButtonCall& c, const Json& j, const RefResolver* r, bool valueArgument);

class Button : public Component, public PointerTarget {
 public:
  std::vector<ButtonCall> onClick;
  bool interactable = true;
  Ref<Image> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.92f, 0.92f, 0.92f, 1};
  Color pressedColor{0.7f, 0.7f, 0.7f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  std::string shortcut;

  // Whether a player could press it now: active, enabled and interactable.
  bool clickable() const;
  // Runs the calls in order (what a completed press does). Refused when not clickable.
  bool click();
  uint64_t clickCount() const { return clicks_; }
  bool pressed() const { return pressedBy_ >= 0; }
  bool hovered() const { return hovered_; }
  // Keyboard or controller focus (FocusNavigator): looks highlighted.
  bool focused() const { return focused_; }
  void setFocused(bool focused) { focused_ = focused; }

  bool pointerPressed(const PointerEvent& e) override;
  void pointerReleased(const PointerEvent& e, bool inside) override;
  void pointerHover(bool over) override { hovered_ = over; }
  void applyLook() override;
  void onDisable() override;

  static void reflect(TypeBuilder<Button>& t);

 private:
  uint64_t clicks_ = 0;
  int pressedBy_ = -1;  // the pointer holding it down
  bool hovered_ = false;
  bool focused_ = false;
};

// Finds the component and operation `call` names; returns an error text, empty on success.
std::string resolveButtonCall(const ButtonCall& call, Component*& component, const OpInfo*& op);
// Runs `call` now; returns an error text, empty on success.
std::string runButtonCall(const ButtonCall& call);
// Runs every call in order, reporting failures as content errors of `owner` under `which`.
void runButtonCalls(const std::vector<ButtonCall>& calls, const Component& owner,
                    const char* which);

}  // namespace engine
