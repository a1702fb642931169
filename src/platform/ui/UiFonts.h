#pragma once
// The interface's two faces, regular and bold, loaded on first use.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ui/Font.h"

namespace engine {

class UiFonts {
 public:
  // Shipped with the content, so every target (a browser has no system fonts) has them.
  static constexpr const char* kRegularFile = "fonts/DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "fonts/DejaVuSans-Bold.ttf";

  // The faces are read from the first of `contentRoots` holding them; none given: the current
  // engine's content roots.
  explicit UiFonts(std::vector<std::filesystem::path> contentRoots = {});

  // nullptr when the face cannot be loaded (logged once; text then draws nothing).
  Font* get(bool bold);
  // See Font::trim.
  void trim();

 private:
  std::vector<std::filesystem::path> contentRoots_;
  std::unique_ptr<Font> faces_[2];
  bool tried_[2] = {false, false};
};

}  // namespace engine
