#pragma once
// Turns SDL events (keyboard, mouse, touch, game controllers) into writes to
// Input. No window is needed: tests feed it synthetic SDL_Event structs.
// It binds the movement and look axes, the pointer and the interface's own
// buttons (focus moves, "Submit", "Cancel"); the game's buttons are bound by
// Input::bindings() (InputBindings.h). The bindings are listed in docs/controls.md.
//
// Pointer positions are in the window's own units as SDL reports them for the
// mouse (logical points on a high-DPI screen), the units the overlay is laid
// out in; fingers are scaled from SDL's 0..1 to the same units.

#include <SDL.h>

#include <map>
#include <set>

#include "platform/input/Input.h"

namespace engine {

class SdlInput {
 public:
  // "Mouse X" / "Mouse Y" per window pixel moved, and "Mouse ScrollWheel" per notch.
  static constexpr float kMouseAxisPerPixel = 0.1f;
  static constexpr float kScrollPerNotch = 0.1f;
  // Sticks read as 0 inside this fraction of their travel.
  static constexpr float kStickDeadZone = 0.2f;
  // "Mouse X" / "Mouse Y" per frame with the right stick fully out.
  static constexpr float kStickLookPerFrame = 1.0f;

  explicit SdlInput(Input& input) : input_(input) {}
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void handle(const SDL_Event& event);
  // The window's size in those units, for placing fingers. Refreshed from SDL on
  // window events; set directly when there is no window.
  void setWindowSize(Vec2 size) { windowSize_ = size; }

  // Name of a key as Input knows it ("W", "LeftArrow", "Escape"); empty if unmapped.
  static const char* keyName(SDL_Scancode code);

 private:
  void key(const SDL_KeyboardEvent& e);
  void mouseButton(const SDL_MouseButtonEvent& e);
  void finger(const SDL_TouchFingerEvent& e);
  void controllerAxis(const SDL_ControllerAxisEvent& e);
  void controllerButton(const SDL_ControllerButtonEvent& e);
  void controllerAdded(int deviceIndex);
  void controllerRemoved(SDL_JoystickID id);
  void refreshWindowSize(Uint32 windowId);
  void updateKeyboardAxes();
  void updateGamepadAxes();
  int fingerId(SDL_FingerID finger, bool allocate);

  Input& input_;
  Vec2 windowSize_{0};
  std::set<SDL_Scancode> keysDown_;
  std::set<int> mouseDown_;
  std::set<int> padDown_;
  std::map<SDL_FingerID, int> fingers_;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  float stick_[SDL_CONTROLLER_AXIS_MAX] = {};
  bool dpad_[4] = {};  // up, down, left, right
};

}  // namespace engine
