#pragma once
// The input names every Input knows without bindings: the interface's own buttons (focus moves,
// "Submit", "Cancel"), the pointer, and the standard axes that devices and the on-screen kit
// write. A game's own buttons are bound in its content (InputBindings.h).

namespace engine::StandardInput {

// Buttons.
inline constexpr const char* Cancel = "Cancel";  // Escape, a phone's back key, a controller's Back
inline constexpr const char* Submit = "Submit";  // Return, a controller's A
inline constexpr const char* MenuLeft = "MenuLeft";
inline constexpr const char* MenuRight = "MenuRight";
inline constexpr const char* MenuUp = "MenuUp";
inline constexpr const char* MenuDown = "MenuDown";
inline constexpr const char* Pointer = "Pointer";  // any pointer held (and a held look control)

// Axes.
inline constexpr const char* Horizontal = "Horizontal";
inline constexpr const char* Vertical = "Vertical";
inline constexpr const char* MouseX = "Mouse X";
inline constexpr const char* MouseY = "Mouse Y";
inline constexpr const char* MouseScrollWheel = "Mouse ScrollWheel";

}  // namespace engine::StandardInput
