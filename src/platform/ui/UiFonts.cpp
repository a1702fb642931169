/*
 * Loads each face on first request and keeps it for later calls.
 */
#include "platform/ui/UiFonts.h"

#include "platform/core/Log.h"

namespace engine {

Font* UiFonts::get(bool bold) {
  const int i = bold ? 1 : 0;
  // Set before loading, so a failed face stays null and is neither retried nor logged again.
  if (!tried_[i]) {
    tried_[i] = true;
    std::string error;
    faces_[i] = Font::load(bold ? kBoldFile : kRegularFile, &error);
    if (!faces_[i]) log().contentError("interface fonts", error);
  }
  return faces_[i].get();
}

void UiFonts::trim() {
  for (auto& face : faces_)
    if (face) face->trim();
}

}  // namespace engine
