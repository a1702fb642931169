/*
 * Opens the SDL window with its GL context, then handles the process's events and presentation
 * through it. chooseDisplay has to run before open to have an effect, since it leaves the driver
 * in an SDL hint that open's initialisation reads. A pumped event first updates the window's own
 * state (quit, orientation, fullscreen, away) and then goes to the listeners, which live in a
 * static list outside any window. Once the window exists, the destructor cleans up, also when open
 * fails later.
 */
#include "platform/render/Window.h"
#include "platform/render/GlContext.h"
#include "platform/render/SystemLibraries.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"

namespace engine {
namespace {

struct Listener {
  int id;
  Window::EventListener call;
};

// Built on first use, so registering works even from another file's static initialiser.
std::vector<Listener>& listeners() {
  static std::vector<Listener> l;
  return l;
}

// Ids start at 1 and count up, so 0 never names a listener.
int& nextListenerId() {
  static int id = 1;
  return id;
}

// Key repeats are ignored; otherwise holding F11 would flip the window back and forth.
bool isFullscreenKey(const SDL_KeyboardEvent& key) {
  if (key.repeat) return false;
  if (key.keysym.sym == SDLK_F11) return true;
  return key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT);
}

}  // namespace

int Window::addEventListener(EventListener listener) {
  const int id = nextListenerId()++;
  listeners().push_back({id, std::move(listener)});
  return id;
}

void Window::removeEventListener(int id) {
  auto& l = listeners();
  l.erase(std::remove_if(l.begin(), l.end(), [id](const Listener& x) { return x.id == id; }),
          l.end());
}

// An empty variable counts as unset. A candidate is tested by starting and stopping SDL's video
// with it: with only WAYLAND_DISPLAY set, x11 is skipped and wayland tried. A driver named by
// SDL_VIDEODRIVER is accepted without a test.
std::string Window::chooseDisplay() {
  if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked) return {};
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool hasX = x && *x, hasWayland = wayland && *wayland;
  if (!hasX && !hasWayland) return "DISPLAY and WAYLAND_DISPLAY are unset";
  std::vector<std::string> tried;
  for (const char* driver : {"x11", "wayland"}) {
    if (std::string_view(driver) == "x11" ? !hasX : !hasWayland) continue;
    if (SDL_VideoInit(driver) == 0) {
      SDL_VideoQuit();
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);  // what open() then uses
      return {};
    }
    tried.push_back(
        std::string_view(driver) == "x11"
            ? fmt::format("DISPLAY \"{}\" cannot be opened: {}", x, SDL_GetError())
            : fmt::format("WAYLAND_DISPLAY \"{}\" cannot be opened: {}", wayland, SDL_GetError()));
  }
  return fmt::format("{}", fmt::join(tried, "; "));
}

namespace {
// Sets the window's icon from a PNG; a missing or broken one is logged and the window has none.
bool setIcon(SDL_Window* window, const std::filesystem::path& png) {
  int width = 0, height = 0, channels = 0;
  // Forcing four channels makes a row width * 4 bytes whatever the PNG holds: 256 bytes for an
  // icon 64 pixels wide.
  stbi_uc* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    log().warning("cannot read the window icon {}: {}", png.string(), stbi_failure_reason());
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (surface) {
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
  }
  // The surface only borrows these pixels, so they are freed after it.
  stbi_image_free(pixels);
  return surface != nullptr;
}
}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    return fail("cannot start the video system");

  std::unique_ptr<Window> w(new Window());
  // SDL picks the window's pixel format when it creates the window, so the GL attributes must be
  // set before that.
  requestGlContextAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
  if (!w->window_) {
    // With no window the destructor skips its SDL_QuitSubSystem, so the successful init is
    // balanced here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return fail("cannot open a window");
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  // The message is built before `w` is destroyed, so it is read before the teardown makes further
  // SDL calls.
  if (!w->context_) return fail(std::string("cannot create ") + glContextName());
  keepSystemLibrariesLoaded();
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // The version is read from the current context, so this must follow SDL_GL_MakeCurrent.
  if (std::string why = checkGlContext(); !why.empty()) {
    if (error) *error = why;
    return nullptr;
  }
  w->vsync_ = config.vsync;
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
  SDL_SetWindowMinimumSize(w->window_, 320, 180);
  if (!config.icon.empty()) w->hasIcon_ = setIcon(w->window_, config.icon);
  if (config.fullscreen) w->setFullscreen(true);
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
  }
}

void Window::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) quitRequested_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
      quitRequested_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      applyOrientation(orientation_);
    if (event.type == SDL_KEYDOWN && isFullscreenKey(event.key)) setFullscreen(!fullscreen_);
    trackAway(event);
    dispatch(event);
  }
}

// The causes overlap, so each has its own flag. A minimised window that also lost the focus has
// hidden_ and unfocused_ set; restoring it clears only hidden_, and away() stays true until the
// focus returns.
void Window::trackAway(const SDL_Event& event) {
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      background_ = true;
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      return;
    case SDL_WINDOWEVENT:
      break;
    default:
      return;
  }
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      unfocused_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      unfocused_ = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      hidden_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      hidden_ = false;
      break;
    default:
      break;
  }
}

// A listener removed during an event may still receive that event; one added during it waits for
// the next.
void Window::dispatch(const SDL_Event& event) {
  // A listener may register or remove listeners; iterate over a snapshot.
  const std::vector<Listener> snapshot = listeners();
  for (const auto& l : snapshot) l.call(event);
}

void Window::pauseVsync(bool paused) {
  SDL_GL_SetSwapInterval(vsync_ && !paused ? 1 : 0);
}

void Window::present() {
  SDL_GL_SwapWindow(window_);
}

glm::ivec2 Window::size() const {
  glm::ivec2 s{0};
  SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 Window::drawableSize() const {
  glm::ivec2 s{0};
  SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

void Window::setFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log().warning("cannot switch fullscreen: {}", SDL_GetError());
    return;
  }
  // Changed only after SDL accepted the switch, so after a failure the next key press tries the
  // same switch again.
  fullscreen_ = fullscreen;
}

void Window::setCursorVisible(bool visible) {
  if (visible == cursorVisible_) return;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  cursorVisible_ = visible;
}

// A 720 x 1280 window asked for landscape becomes 1280 x 720; a square one is left alone. The
// orientation is stored even when nothing is resized, because pumpEvents applies it again on each
// size change.
void Window::applyOrientation(AppServices::Orientation orientation) {
  orientation_ = orientation;
  if (fullscreen_) return;  // the screen decides
  const bool wantPortrait = orientation == AppServices::Orientation::Portrait;
  if (orientation == AppServices::Orientation::AutoRotation) return;
  glm::ivec2 s = size();
  if ((s.x < s.y) != wantPortrait && s.x != s.y) SDL_SetWindowSize(window_, s.y, s.x);
}

}  // namespace engine
