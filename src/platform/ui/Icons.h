#pragma once
// Icons made of shapes, drawn in one colour into the largest square that fits a
// rectangle: "circle", "ring", "play", "pause", "close", "plus", "check",
// "arrowLeft", "arrowRight", "arrowUp", "arrowDown", "menu", "heart", "star",
// "lock", "home", "restart", "sound", "bolt", "fist", "car", "exit".

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/OverlayPainter.h"

namespace engine {

// False when there is no icon called `name`.
bool drawIcon(OverlayPainter& painter, std::string_view name, const Rect& r, Color c);
std::vector<std::string> iconNames();

}  // namespace engine
