#pragma once
// The interface's two faces, regular and bold, loaded on first use.

#include <memory>

#include "platform/ui/Font.h"

namespace engine {

class UiFonts {
 public:
  // Shipped with the content, so every target (a browser has no system fonts) has them.
  static constexpr const char* kRegularFile = SKYGUARD_CONTENT_DIR "/fonts/DejaVuSans.ttf";
  static constexpr const char* kBoldFile = SKYGUARD_CONTENT_DIR "/fonts/DejaVuSans-Bold.ttf";

  // nullptr when the face cannot be loaded (logged once; text then draws nothing).
  Font* get(bool bold);
  // See Font::trim.
  void trim();

 private:
  std::unique_ptr<Font> faces_[2];
  bool tried_[2] = {false, false};
};

}  // namespace engine
