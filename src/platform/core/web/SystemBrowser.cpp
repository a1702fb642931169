#include <emscripten.h>

#include "platform/core/SystemBrowser.h"

namespace engine {

// The address goes to window.open as a string argument, never into script text;
// "noopener" keeps the new page from reaching back into the game's (and so
// window.open hands nothing back: a blocked pop-up cannot be told apart).
// clang-format off
EM_JS(void, skyOpenWindow, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener");
});
// clang-format on

bool openInSystemBrowser(const std::string& url) {
  skyOpenWindow(url.c_str());
  return true;
}

}  // namespace engine
