#include <emscripten.h>

#include "platform/core/SystemBrowser.h"

namespace engine {

// The address goes to window.open as a string argument, never into script text;
// "noopener" keeps the new page from reaching back into the game's.
EM_JS(int, skyOpenWindow, (const char* url),
      { return window.open(UTF8ToString(url), "_blank", "noopener") != = null ? 1 : 0; });

bool openInSystemBrowser(const std::string& url) {
  return skyOpenWindow(url.c_str()) != 0;
}

}  // namespace engine
