/*
 * Finds and loads the regular and bold faces when get first asks for each, then hands out the kept
 * result.
 */
#include "platform/ui/UiFonts.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

UiFonts::UiFonts(std::vector<std::filesystem::path> contentRoots)
    : contentRoots_(std::move(contentRoots)) {}

namespace {
// The first root holding `file`; the file name alone when none does (its error names it).
std::filesystem::path findFace(const std::vector<std::filesystem::path>& roots, const char* file) {
  // The error code keeps a missing or unreadable root from throwing; the search just moves on to
  // the next one.
  for (const auto& root : roots) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(root / file, ec)) return root / file;
  }
  return file;
}
}  // namespace

Font* UiFonts::get(bool bold) {
  const int i = bold ? 1 : 0;
  if (!tried_[i]) {
    // Set before loading, so a face that failed is neither read nor logged again and later calls
    // return nullptr.
    tried_[i] = true;
    std::string error;
    const auto& roots = contentRoots_.empty() && Engine::exists()
                            ? Engine::current().options().contentRoots
                            : contentRoots_;
    faces_[i] = Font::load(findFace(roots, bold ? kBoldFile : kRegularFile), &error);
    if (!faces_[i]) log().contentError("interface fonts", error);
  }
  return faces_[i].get();
}

void UiFonts::trim() {
  for (auto& face : faces_)
    if (face) face->trim();
}

}  // namespace engine
