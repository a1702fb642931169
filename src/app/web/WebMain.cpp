// skyguard in a browser: the game on the page's canvas, one frame per animation
// frame. The page (web/index.html) mounts the data folder from IndexedDB before
// main runs, and reaches the game through the exported sky_* functions: the
// automation driver's protocol (docs/automation.md) through sky_request, the
// page's visibility, the browser's network state and the display's safe area.

#include <emscripten.h>

#include <memory>
#include <string>

#include "platform/automation/Driver.h"
#include "platform/core/Engine.h"
#include "platform/core/SubsystemRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace {

engine::Engine* game = nullptr;
std::unique_ptr<engine::Driver> driver;
double lastFrameMs = 0;
bool pageVisible = true;

void frame() {
  const double now = emscripten_get_now();
  if (!pageVisible) {
    lastFrameMs = now;  // the game's clock stands still while the page is hidden
    return;
  }
  float dt = static_cast<float>((now - lastFrameMs) / 1000.0);
  lastFrameMs = now;
  if (dt > 0.1f) dt = 0.1f;  // a stall does not jump the game
  if (dt <= 0) return;
  game->frame(dt);
  if (game->isShutDown()) emscripten_cancel_main_loop();
}

}  // namespace

extern "C" {

// One request line of the driver's protocol; the reply line, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* sky_request(const char* line) {
  static std::string reply;
  reply = game && driver ? driver->handleLine(line ? line : "")
                         : R"({"ok":false,"error":"the game has not started"})";
  return reply.c_str();
}

// The page was hidden (0) or shown again (1).
EMSCRIPTEN_KEEPALIVE void sky_set_page_visible(int visible) {
  pageVisible = visible != 0;
  lastFrameMs = emscripten_get_now();
}

// The browser's navigator.onLine.
EMSCRIPTEN_KEEPALIVE void sky_set_online(int online) {
  if (game) game->app().setInternetReachable(online != 0);
}

// The display's safe-area insets (CSS env(safe-area-inset-*)), in drawing-buffer pixels.
EMSCRIPTEN_KEEPALIVE void sky_set_safe_area(float top, float right, float bottom, float left) {
  if (!game) return;
  if (auto* ui = game->subsystem<engine::UiSystem>())
    ui->setSafeAreaInsets({top, right, bottom, left});
}

}  // extern "C"

int main() {
  engine::EngineOptions eo;
  eo.dataDir = "/data";  // IndexedDB, mounted by the page
  eo.contentRoots.push_back(SKYGUARD_CONTENT_DIR);
  eo.headless = false;
  eo.windowTitle = "Skyguard";

  static engine::Engine engine(eo);  // lives for the page: main returns into the browser
  game = &engine;
  engine.app().setInternetReachable(EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0);
  engine::addRegisteredSubsystems(engine);
  auto* renderer = engine.subsystem<engine::Renderer>();
  if (!renderer || !renderer->window()) {
    std::fprintf(stderr, "skyguard: cannot draw: %s\n",
                 renderer ? renderer->windowError().c_str() : "no renderer");
    return 1;
  }
  if (!engine.start("Loading")) {
    std::fprintf(stderr, "skyguard: %s\n", engine.scenes().lastError().c_str());
    return 1;
  }
  driver = std::make_unique<engine::Driver>(engine);
  lastFrameMs = emscripten_get_now();
  EM_ASM({
    if (Module.skyStarted) Module.skyStarted();
  });
  emscripten_set_main_loop(frame, 0, 1);
  return 0;
}
