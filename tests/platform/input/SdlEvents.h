/*
 * Builds minimal SDL events so that tests can feed SdlInput::handle without a window or a device.
 * Each helper sets the type and the fields taken from its arguments, so tests should not rely on
 * others, such as timestamps or device ids.
 */
#pragma once
// Synthetic SDL events for the device tests.

#include <SDL.h>

namespace sdl_events {

inline SDL_Event key(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  return e;
}

inline SDL_Event stick(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

inline SDL_Event padButton(SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = button;
  return e;
}

inline SDL_Event mouseButton(Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  return e;
}

}  // namespace sdl_events
