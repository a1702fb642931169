/*
 * Input's writes all start in handle, whose switch passes each event to one handler per kind of
 * device. The sets of held codes, the stick values and the d-pad flags outlive the event, because
 * one button or axis can depend on several controls at once. So a handler first updates that state
 * and then recomputes the names it affects, in that order. Controller events are not told apart by
 * pad: they all write the same stick and d-pad state, and a pad's removal clears it.
 */
#include "platform/input/SdlInput.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/StandardInput.h"

namespace engine {
namespace {

namespace S = StandardInput;

// The interface's own keys: focus moves, submit and back. A game's buttons come
// from its bindings (Input::bindings()).
struct KeyButton {
  SDL_Scancode key;
  const char* button;
};
// Two rows may name the same button, so a key's release cannot simply clear it: with Return and
// the keypad's Enter both down, letting go of one must leave Submit held. The key handler
// therefore asks the whole table again on each change.
constexpr KeyButton kKeyButtons[] = {
    {SDL_SCANCODE_ESCAPE, S::Cancel}, {SDL_SCANCODE_AC_BACK, S::Cancel},  // a phone's back key
    {SDL_SCANCODE_LEFT, S::MenuLeft}, {SDL_SCANCODE_RIGHT, S::MenuRight},
    {SDL_SCANCODE_UP, S::MenuUp},     {SDL_SCANCODE_DOWN, S::MenuDown},
    {SDL_SCANCODE_RETURN, S::Submit}, {SDL_SCANCODE_KP_ENTER, S::Submit}};

// Whether any control bound to `button` is down.
template <class Down>
bool anyHeld(const std::vector<InputBindings::Binding>& bound, const std::string& button,
             Down isDown) {
  for (const InputBindings::Binding& b : bound)
    if (b.button == button && isDown(b.code)) return true;
  return false;
}

// Records `code` as held or let go in `held`, and sets each button bound to it: down while any
// control bound to that button is held.
void pressBound(Input& input, std::set<int>& held, const std::vector<InputBindings::Binding>& bound,
                int code, bool down, InputSource source) {
  // The set must change before the loop below, which reads it. With "Grab" on the right and middle
  // mouse buttons and both down, releasing the right one leaves the middle in `held`, so "Grab" is
  // written as still down. Codes without a binding are recorded too but write nothing.
  if (down)
    held.insert(code);
  else
    held.erase(code);
  const auto isDown = [&](int c) { return held.count(c) > 0; };
  for (const InputBindings::Binding& b : bound)
    if (b.code == code) input.setButton(b.button, anyHeld(bound, b.button, isDown), source);
}

// A stick axis in [-1, 1] with the dead zone cut out and the rest rescaled.
float stickValue(Sint16 raw) {
  // SDL's range is lopsided: -32768 / 32767 is slightly below -1, so it is clamped.
  const float v = std::fmax(-1.0f, raw / 32767.0f);
  const float mag = std::fabs(v);
  if (mag <= SdlInput::kStickDeadZone) return 0.0f;
  // Rescaling makes the value start from 0 at the dead zone's edge instead of jumping to 0.2. A
  // stick at 0.6 of its travel gives (0.6 - 0.2) / 0.8 = 0.5, and full travel still gives 1.
  return std::copysign((mag - SdlInput::kStickDeadZone) / (1.0f - SdlInput::kStickDeadZone), v);
}

bool held(const std::set<SDL_Scancode>& keys, SDL_Scancode a, SDL_Scancode b) {
  return keys.count(a) || keys.count(b);
}

}  // namespace

// Pads removed earlier have already been closed and erased from the map, so none is closed twice.
SdlInput::~SdlInput() {
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

const char* SdlInput::keyName(SDL_Scancode code) {
  // Built once, on the first call, and never changed afterwards, so the pointers returned into its
  // strings stay valid for later use.
  static const std::map<SDL_Scancode, std::string> names = [] {
    std::map<SDL_Scancode, std::string> m;
    for (int i = 0; i < 26; ++i)
      m[static_cast<SDL_Scancode>(SDL_SCANCODE_A + i)] = std::string(1, static_cast<char>('A' + i));
    for (int i = 0; i < 9; ++i)  // the number row runs 1..9, then 0
      m[static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i)] = std::string(1, static_cast<char>('1' + i));
    m[SDL_SCANCODE_0] = "0";
    for (int i = 0; i < 12; ++i)
      m[static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i)] = "F" + std::to_string(i + 1);
    m[SDL_SCANCODE_ESCAPE] = "Escape";
    m[SDL_SCANCODE_SPACE] = "Space";
    m[SDL_SCANCODE_RETURN] = "Return";
    m[SDL_SCANCODE_TAB] = "Tab";
    m[SDL_SCANCODE_BACKSPACE] = "Backspace";
    m[SDL_SCANCODE_UP] = "UpArrow";
    m[SDL_SCANCODE_DOWN] = "DownArrow";
    m[SDL_SCANCODE_LEFT] = "LeftArrow";
    m[SDL_SCANCODE_RIGHT] = "RightArrow";
    m[SDL_SCANCODE_LSHIFT] = "LeftShift";
    m[SDL_SCANCODE_RSHIFT] = "RightShift";
    m[SDL_SCANCODE_LCTRL] = "LeftControl";
    m[SDL_SCANCODE_RCTRL] = "RightControl";
    m[SDL_SCANCODE_LALT] = "LeftAlt";
    m[SDL_SCANCODE_RALT] = "RightAlt";
    return m;
  }();
  auto it = names.find(code);
  // An unmapped key gives an empty string, never null, so callers can test the first character
  // directly.
  return it == names.end() ? "" : it->second.c_str();
}

void SdlInput::refreshWindowSize(Uint32 windowId) {
  // An id of 0 or of no known window leaves the size as it was, which keeps a size set directly
  // through setWindowSize.
  SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
  if (!w) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(w, &width, &height);
  // A window reporting no area must not replace the last good size, or every finger would be
  // placed on its edge or corner.
  if (width > 0 && height > 0) setWindowSize({width, height});
}

void SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      refreshWindowSize(e.window.windowID);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(e.key);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touch events
      // No size is known until a window event or setWindowSize supplies one; a mouse event also
      // names its window, so it can fill the gap.
      if (windowSize_.x <= 0) refreshWindowSize(e.motion.windowID);
      input_.addAxisDelta(S::MouseX, e.motion.xrel * kMouseAxisPerPixel);
      // SDL's y grows downwards while the axis is positive upwards: moving the mouse up 20 pixels
      // gives yrel -20 and adds 2.0.
      input_.addAxisDelta(S::MouseY, -e.motion.yrel * kMouseAxisPerPixel);
      // The left button's state comes with the motion itself, so a drag goes on holding the
      // pointer.
      input_.setPointer(Input::kMousePointer, Vec2(e.motion.x, e.motion.y),
                        (e.motion.state & SDL_BUTTON_LMASK) != 0);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (windowSize_.x <= 0) refreshWindowSize(e.button.windowID);
      mouseButton(e.button);
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // With flipped scrolling SDL reports the opposite sign, so it is turned back: a flipped y of
      // -1 counts as +1 notch and adds 0.1.
      const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      input_.addAxisDelta(S::MouseScrollWheel, notches * kScrollPerNotch);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(e.tfinger);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, good only for opening the pad; in the removal event below
      // it is the instance id, the key of controllers_.
      controllerAdded(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      controllerRemoved(e.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      controllerAxis(e.caxis);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      controllerButton(e.cbutton);
      break;
    default:
      break;
  }
}

void SdlInput::key(const SDL_KeyboardEvent& e) {
  // A key kept down sends further key-down events marked as repeats; they change nothing in what
  // is held.
  if (e.repeat) return;
  const bool down = e.type == SDL_KEYDOWN;
  const SDL_Scancode code = e.keysym.scancode;
  if (down)
    keysDown_.insert(code);
  else
    keysDown_.erase(code);
  // A key without a name skips this write but can still press buttons below, as the phone's back
  // key does for Cancel.
  if (const char* name = keyName(code); *name) input_.setKey(name, down, InputSource::Keyboard);
  const auto isDown = [&](int c) { return keysDown_.count(static_cast<SDL_Scancode>(c)) > 0; };
  const auto holds = [&](const std::string& button) {  // two keys may press the same button
    for (const KeyButton& kb : kKeyButtons)
      if (kb.button == button && isDown(kb.key)) return true;
    return anyHeld(input_.bindings().keys, button, isDown);
  };
  // This loop and the next share `holds`, which looks at both the interface's keys and the game's.
  // If a game binds Space to "Submit", releasing Return while Space is down writes "Submit" as
  // held.
  for (const KeyButton& kb : kKeyButtons)
    if (kb.key == code) input_.setButton(kb.button, holds(kb.button), InputSource::Keyboard);
  for (const InputBindings::Binding& b : input_.bindings().keys)
    if (b.code == code) input_.setButton(b.button, holds(b.button), InputSource::Keyboard);
  updateKeyboardAxes();
}

void SdlInput::updateKeyboardAxes() {
  const auto& k = keysDown_;
  const float right = held(k, SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) ? 1.0f : 0.0f;
  const float left = held(k, SDL_SCANCODE_A, SDL_SCANCODE_LEFT) ? 1.0f : 0.0f;
  const float up = held(k, SDL_SCANCODE_W, SDL_SCANCODE_UP) ? 1.0f : 0.0f;
  const float down = held(k, SDL_SCANCODE_S, SDL_SCANCODE_DOWN) ? 1.0f : 0.0f;
  // Opposite directions cancel out: A with the right arrow gives 1 - 1 = 0. D with the right arrow
  // still gives 1, and releasing either leaves the other in effect.
  input_.setAxis(S::Horizontal, right - left, InputSource::Keyboard);
  input_.setAxis(S::Vertical, up - down, InputSource::Keyboard);
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& e) {
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  if (e.button == SDL_BUTTON_LEFT) {
    input_.setPointer(Input::kMousePointer, Vec2(e.x, e.y), down);
    // The left button acts only as the pointer and never reaches the bindings.
    return;
  }
  pressBound(input_, mouseDown_, input_.bindings().mouse, e.button, down, InputSource::Mouse);
}

int SdlInput::fingerId(SDL_FingerID finger, bool allocate) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  // Counting starts at 1 because 0 is the mouse. With ids 1 and 3 in use, 1 is found taken, 2 is
  // free, and the break leaves the loop before `id` is raised again.
  int id = 1;  // the lowest free id, so ids stay small
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (auto& [f, used] : fingers_) taken = taken || used == id;
    if (!taken) break;
  }
  fingers_[finger] = id;
  return id;
}

void SdlInput::finger(const SDL_TouchFingerEvent& e) {
  // Only a finger going down may claim an id; motion or release of an unknown finger gets -1.
  const int id = fingerId(e.fingerId, e.type == SDL_FINGERDOWN);
  if (id < 0) return;  // motion of a finger that went down before we listened
  const bool down = e.type != SDL_FINGERUP;
  // SDL gives finger positions as fractions of the window: (0.5, 0.25) in a 1280 by 720 window
  // becomes (640, 180).
  input_.setPointer(id, Vec2(e.x, e.y) * windowSize_, down);
  // The id is freed only after the release has been written under it; the next finger down may
  // then reuse it.
  if (!down) fingers_.erase(e.fingerId);
}

void SdlInput::controllerAxis(const SDL_ControllerAxisEvent& e) {
  // Guards the index into stick_, which has exactly this many entries.
  if (e.axis >= SDL_CONTROLLER_AXIS_MAX) return;
  stick_[e.axis] = stickValue(e.value);
  updateGamepadAxes();
}

void SdlInput::controllerButton(const SDL_ControllerButtonEvent& e) {
  const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
  switch (e.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      dpad_[0] = down;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      dpad_[1] = down;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      dpad_[2] = down;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      dpad_[3] = down;
      break;
    default:
      break;
  }
  if (e.button == SDL_CONTROLLER_BUTTON_BACK) {  // the back key
    input_.setKey("Escape", down, InputSource::Gamepad);
    input_.setButton(S::Cancel, down, InputSource::Gamepad);
  }
  if (e.button == SDL_CONTROLLER_BUTTON_A) input_.setButton(S::Submit, down, InputSource::Gamepad);
  // Runs for every button, so a game may also bind the d-pad, A or Back on top of their fixed
  // roles above.
  pressBound(input_, padDown_, input_.bindings().gamepad, e.button, down, InputSource::Gamepad);
  updateGamepadAxes();
}

void SdlInput::updateGamepadAxes() {
  const float padX = (dpad_[3] ? 1.0f : 0.0f) - (dpad_[2] ? 1.0f : 0.0f);
  const float padY = (dpad_[0] ? 1.0f : 0.0f) - (dpad_[1] ? 1.0f : 0.0f);
  const float moveX = stick_[SDL_CONTROLLER_AXIS_LEFTX];
  const float moveY = -stick_[SDL_CONTROLLER_AXIS_LEFTY];  // SDL's y grows downwards
  // A pressed d-pad direction overrides the stick: left on the pad with the stick at 0.7 gives -1.
  // Left and right together make 0, which hands the axis back to the stick.
  input_.setAxis(S::Horizontal, padX != 0 ? padX : moveX, InputSource::Gamepad);
  input_.setAxis(S::Vertical, padY != 0 ? padY : moveY, InputSource::Gamepad);
  // Interface focus moves: the d-pad, or the left stick pushed past half way.
  constexpr float kMenuPush = 0.5f;
  // The threshold applies after the dead zone is cut out, so 0.5 here means 0.2 + 0.5 * 0.8 = 0.6
  // of the stick's real travel.
  input_.setButton(S::MenuLeft, dpad_[2] || moveX < -kMenuPush, InputSource::Gamepad);
  input_.setButton(S::MenuRight, dpad_[3] || moveX > kMenuPush, InputSource::Gamepad);
  input_.setButton(S::MenuUp, dpad_[0] || moveY > kMenuPush, InputSource::Gamepad);
  input_.setButton(S::MenuDown, dpad_[1] || moveY < -kMenuPush, InputSource::Gamepad);
  const float lookX = stick_[SDL_CONTROLLER_AXIS_RIGHTX];
  const float lookY = -stick_[SDL_CONTROLLER_AXIS_RIGHTY];
  // Written as a lasting value, not as motion: a stick held still sends no new events, yet the
  // view must keep turning each frame.
  input_.setAxis(S::MouseX, lookX * kStickLookPerFrame, InputSource::Gamepad);
  input_.setAxis(S::MouseY, lookY * kStickLookPerFrame, InputSource::Gamepad);
  // Comparing with exactly 0 works because stickValue returns 0 throughout the dead zone, so a
  // resting stick's jitter does not hold the look.
  input_.setLookHeld(lookX != 0 || lookY != 0);
}

void SdlInput::controllerAdded(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    log().info("cannot open game controller {}: {}", deviceIndex, SDL_GetError());
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (controllers_.count(id)) {
    // SDL counts opens of the same pad, so this close only undoes the second open and the stored
    // handle stays usable.
    SDL_GameControllerClose(pad);  // already open: SDL reports pads present at start-up twice
    return;
  }
  controllers_[id] = pad;
  log().info("game controller connected: {}",
             SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
}

void SdlInput::controllerRemoved(SDL_JoystickID id) {
  auto it = controllers_.find(id);
  // A pad that was never opened here leaves the input state alone and is not reported as lost.
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(it->second);
  controllers_.erase(it);
  input_.noteControllerLost();
  // Nothing stays held by a pad that is gone.
  for (float& v : stick_) v = 0;
  for (bool& d : dpad_) d = false;
  padDown_.clear();
  // Only the gamepad's own hold is released; a button also held from the keyboard or mouse stays
  // down.
  for (const InputBindings::Binding& b : input_.bindings().gamepad)
    input_.setButton(b.button, false, InputSource::Gamepad);
  input_.setKey("Escape", false, InputSource::Gamepad);
  input_.setButton(S::Cancel, false, InputSource::Gamepad);
  input_.setButton(S::Submit, false, InputSource::Gamepad);
  // Must follow the clearing of sticks and d-pad: from those zeros it writes neutral axes,
  // releases the focus buttons and ends the look hold.
  updateGamepadAxes();
}

}  // namespace engine
