#pragma once
// Application services: quit, opening web pages, internet reachability, calls
// run once at application start, and quit listeners.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Macros.h"

namespace engine {

class Engine;

class AppServices {
 public:
  // Asks the application to quit at the end of the frame: quitting notifications
  // run once, stored settings are saved, then the main loop ends.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Opens an http or https address in the browser (without a shell); in headless
  // mode it is only recorded. Other schemes are refused and logged. True if accepted.
  bool openURL(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  void setHeadless(bool headless) { headless_ = headless; }

  // The simulated network: reachable unless switched off.
  bool internetReachable() const { return internetReachable_; }
  void setInternetReachable(bool reachable) { internetReachable_ = reachable; }

  // Screen orientation the game asks for (the window backend follows it).
  enum class Orientation { LandscapeLeft, LandscapeRight, Portrait, AutoRotation };
  void setOrientation(Orientation o) { orientation_ = o; }
  Orientation orientation() const { return orientation_; }

  // Called when the application is about to quit, after components were told.
  void addQuitListener(std::function<void()> listener);
  void notifyQuitListeners();

  // Functions run once when an engine starts, before its first scene loads.
  using StartupCall = void (*)(Engine&);
  static void registerStartupCall(StartupCall call);
  static const std::vector<StartupCall>& startupCalls();

 private:
  bool quitRequested_ = false;
  bool headless_ = true;
  bool internetReachable_ = true;
  Orientation orientation_ = Orientation::LandscapeLeft;
  std::vector<std::string> openedUrls_;
  std::vector<std::function<void()>> quitListeners_;
};

// True for a well-formed absolute http:// or https:// address without spaces or controls.
bool isWebAddress(const std::string& url);

}  // namespace engine

// Runs `fn(Engine&)` once at application start.
#define SKY_ON_APP_START(fn)                                       \
  namespace {                                                      \
  [[maybe_unused]] const bool SKY_CONCAT(kStartupCall, __LINE__) = \
      (::engine::AppServices::registerStartupCall(fn), true);      \
  }
