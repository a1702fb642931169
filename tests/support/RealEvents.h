#pragma once
// Real SDL events for windowed test engines: pushed onto SDL's queue and read by the window's
// own event pump at the end of a frame, as a player's keys and the system's window events are.

#include <SDL.h>

#include "support/TestEngine.h"

namespace testing_support {

inline void pushEvent(SDL_Event e) {
  e.common.timestamp = SDL_GetTicks();
  SDL_PushEvent(&e);
}

inline void pushKey(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  pushEvent(e);
}

inline void pushPadButton(SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  pushEvent(e);
}

inline void pushWindowEvent(SDL_WindowEventID what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(what);
  pushEvent(e);
}

// The suite's windowed tests share one X server, and the focus moves among their windows as
// they open. Focus events from the system are dropped from SDL's queue so that only the test's
// own (pushed, with no window id) reach the pump. Call once the window is open.
inline void keepOtherWindowsFocusOut() {
  SDL_SetEventFilter(
      [](void*, SDL_Event* e) -> int {
        const bool focus =
            e->type == SDL_WINDOWEVENT && (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                           e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                           e->window.event == SDL_WINDOWEVENT_TAKE_FOCUS);
        return focus && e->window.windowID != 0 ? 0 : 1;
      },
      nullptr);
}

// One control of the back and pause keys: a key, or a controller button.
struct Press {
  const char* name;
  SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
  SDL_GameControllerButton pad = SDL_CONTROLLER_BUTTON_INVALID;
};

// Pressed, held for `heldFrames` frames, released; then `afterFrames` more frames run.
inline void press(TestEngine& engine, const Press& p, int heldFrames, int afterFrames = 10) {
  auto send = [&](bool down) {
    if (p.key != SDL_SCANCODE_UNKNOWN) pushKey(p.key, down);
    if (p.pad != SDL_CONTROLLER_BUTTON_INVALID) pushPadButton(p.pad, down);
  };
  send(true);
  engine.step(heldFrames);
  send(false);
  engine.step(afterFrames);
}

}  // namespace testing_support
