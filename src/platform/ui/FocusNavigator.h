#pragma once
// Keyboard and game-controller navigation of the interface. The Input buttons
// "MenuLeft", "MenuRight", "MenuUp" and "MenuDown" (arrow keys, d-pad, left
// stick) move a focus between the buttons a pointer could press now (shown,
// interactable, not covered by a panel above them); "Submit" (Return, A)
// clicks the focused button. The first move focuses the first such button in
// drawing order. A pointer press or a scene change drops the focus, so touch
// and mouse players never see it. The focused button looks highlighted and
// gets a frame (UiSystem draws it).

#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class Input;

class FocusNavigator {
 public:
  static constexpr const char* kLeft = "MenuLeft";
  static constexpr const char* kRight = "MenuRight";
  static constexpr const char* kUp = "MenuUp";
  static constexpr const char* kDown = "MenuDown";
  static constexpr const char* kSubmit = "Submit";

  // Reads this frame's navigation presses; may click the focused button.
  void update(Input& input, const UiLayout& layout);
  Button* focused() const { return focused_.get(); }
  // Focuses `button` (nullptr: none).
  void focus(Button* button);
  void clear() { focus(nullptr); }

  // Whether a pointer pressed at the button's centre would reach it now.
  static bool reachable(const Button& button, const UiLayout& layout);

 private:
  Button* firstReachable(const UiLayout& layout) const;
  Button* nextInDirection(Vec2 direction, const UiLayout& layout) const;

  Ref<Button> focused_;
};

}  // namespace engine
