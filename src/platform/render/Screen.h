#pragma once
// The screen as the game sees it: its size in window pixels and the pointer
// cursor's visibility. Without a window (headless) the size is the default
// 1280 x 720 and the cursor flag is only kept; with one, the renderer applies
// the flag and reports the window's size.

#include "platform/core/Math.h"

namespace engine {

class Screen {
 public:
  static Vec2 size() { return size_; }
  static float width() { return size_.x; }
  static float height() { return size_.y; }
  static void setCursorVisible(bool visible) { cursorVisible_ = visible; }
  static bool cursorVisible() { return cursorVisible_; }

  // Set by the renderer when the window opens or changes size.
  static void setSize(Vec2 size) { size_ = size; }

 private:
  static inline Vec2 size_{1280, 720};
  static inline bool cursorVisible_ = true;
};

}  // namespace engine
