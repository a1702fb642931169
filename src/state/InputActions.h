#pragma once
// The input names the game reads: its own buttons, which content/config/input.json binds to
// keys, mouse and controller buttons and the scenes' on-screen buttons press, and the engine's
// standard ones. A component reads these, never a literal of its own; every name a scene or
// the bindings use is one of them (tests/state/InputActionsTest.cpp).

#include "platform/input/StandardInput.h"

namespace InputActions {

// The game's buttons (content/config/input.json).
inline constexpr const char* Fire1 = "Fire1";  // punch
inline constexpr const char* Fire2 = "Fire2";  // the black-hole power: seize, then throw
inline constexpr const char* Fire3 = "Fire3";  // the middle mouse button
inline constexpr const char* Jump = "Jump";
inline constexpr const char* Sprint = "Sprint";
inline constexpr const char* Fly = "Fly";  // take off, or land
inline constexpr const char* Use = "Use";  // get into a car, or out of it
inline constexpr const char* Pause = "Pause";
inline constexpr const char* kBound[] = {Fire1, Fire2, Fire3, Jump, Sprint, Fly, Use, Pause};

// The engine's own, as the game reads them.
inline constexpr const char* Cancel = engine::StandardInput::Cancel;  // the back key
inline constexpr const char* Submit = engine::StandardInput::Submit;
inline constexpr const char* MouseX = engine::StandardInput::MouseX;  // the look, across
inline constexpr const char* MouseY = engine::StandardInput::MouseY;  // the look, up
inline constexpr const char* MouseScrollWheel = engine::StandardInput::MouseScrollWheel;

}  // namespace InputActions
