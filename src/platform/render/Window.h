#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, and the
// one SDL event pump of the process. Devices (keyboard, mouse, touch,
// controllers) read SDL events through Window::addEventListener; listeners may
// be added before any window exists and stay registered across windows.
//
// The renderer owns the window and pumps events at the end of its render hook,
// so the events of one frame reach the listeners before the next frame's
// beginFrame (input reads them there).

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AppServices.h"
#include "platform/core/Math.h"

namespace engine {

struct WindowConfig {
  std::string title;
  int width = 1280;  // logical size (points); high-DPI screens get more pixels
  int height = 720;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
  std::filesystem::path icon = {};  // a PNG shown as the window's icon; empty: none
};

class Window {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;

  // Registers a listener for every SDL event pumped from now on. Returns an id for
  // removeEventListener. Listeners run on the main thread, in registration order.
  static int addEventListener(EventListener listener);
  static void removeEventListener(int id);

  // Picks the display windows open on: the driver SDL_VIDEODRIVER names if it is set, else a
  // real one (X11, then Wayland) that can be opened now, never SDL's off-screen or dummy
  // fallbacks, which would run the game unseen. Returns why there is none (empty if there is).
  static std::string chooseDisplay();
  // Opens the window and its GL context; nullptr (and `error`) when no display or
  // no OpenGL 3.3 core context can be had.
  static std::unique_ptr<Window> open(const WindowConfig& config, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Reads all pending events: hands each to the listeners, handles close,
  // resize and the fullscreen key (F11, Alt+Enter).
  void pumpEvents();
  // The window's close button (or the system's quit) was pressed.
  bool quitRequested() const { return quitRequested_; }
  // The player is away: the window lost the focus, was minimised or hidden (a browser tab in
  // the background), or the app went to the background; until the events say otherwise.
  bool away() const { return unfocused_ || hidden_ || background_; }

  void present();
  // Presents without waiting for the display's refresh while paused, so frames
  // show what they cost (the renderer's quality probe and the climb of its
  // render scale); else as configured.
  void pauseVsync(bool paused);
  // Size in logical units (what the pointer reports) and in framebuffer pixels.
  glm::ivec2 size() const;
  glm::ivec2 drawableSize() const;

  void setFullscreen(bool fullscreen);
  bool fullscreen() const { return fullscreen_; }
  // The icon of `config` was read and handed to the window system.
  bool hasIcon() const { return hasIcon_; }
  void setCursorVisible(bool visible);
  bool cursorVisible() const { return cursorVisible_; }
  // Keeps the window landscape (wider than tall) unless portrait is asked for.
  void applyOrientation(AppServices::Orientation orientation);

  SDL_Window* handle() const { return window_; }
  SDL_GLContext glContext() const { return context_; }

 private:
  Window() = default;
  void dispatch(const SDL_Event& event);
  void trackAway(const SDL_Event& event);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool quitRequested_ = false;
  bool unfocused_ = false;
  bool hidden_ = false;
  bool background_ = false;
  bool fullscreen_ = false;
  bool hasIcon_ = false;
  bool cursorVisible_ = true;
  bool vsync_ = true;
  AppServices::Orientation orientation_ = AppServices::Orientation::LandscapeLeft;
};

}  // namespace engine
