#pragma once
// Keyboard and game-controller navigation of the interface. The Input buttons
// "MenuLeft", "MenuRight", "MenuUp" and "MenuDown" (arrow keys, d-pad, left
// stick) move a focus between the controls a pointer could use now (buttons and
// sliders that are shown, interactable and not covered by a panel above them);
// "Submit" (Return, A) clicks the focused button. On a focused slider left and
// right step its value by a tenth of its range (up and down still move on).
// The first move focuses the first such control in drawing order. A pointer
// press or a scene change drops the focus, so touch and mouse players never see
// it. A focused button looks highlighted; UiSystem frames the focused control.

#include "platform/input/StandardInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class Input;

class FocusNavigator {
 public:
  static constexpr const char* kLeft = StandardInput::MenuLeft;
  static constexpr const char* kRight = StandardInput::MenuRight;
  static constexpr const char* kUp = StandardInput::MenuUp;
  static constexpr const char* kDown = StandardInput::MenuDown;
  static constexpr const char* kSubmit = StandardInput::Submit;

  // Reads this frame's navigation presses; may click the focused button or step a slider.
  void update(Input& input, const UiLayout& layout);
  // The focused button or slider, or nullptr.
  Component* focused() const { return focused_.get(); }
  // Focuses `control` (a Button or a Slider; nullptr: none).
  void focus(Component* control);
  void clear() { focus(nullptr); }

  // Whether a pointer pressed at the control's centre would reach it now.
  static bool reachable(const Component& control, const UiLayout& layout);

 private:
  static bool usable(const Component& control);
  Component* firstReachable(const UiLayout& layout) const;
  Component* nextInDirection(Vec2 direction, const UiLayout& layout) const;
  // The focusable controls on `object`.
  template <class Visit>
  static void forControls(SceneObject& object, Visit visit);

  Ref<Component> focused_;
};

}  // namespace engine
