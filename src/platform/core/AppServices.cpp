/*
 * Opens web addresses through xdg-open and keeps two callback lists: quit listeners, held by each
 * AppServices, and startup calls, shared by the whole process and filled before any engine exists
 * when SKY_ON_APP_START is used.
 */
#include "platform/core/AppServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "platform/core/Log.h"

extern char** environ;

namespace engine {

bool isWebAddress(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8))
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t rest;
  if (lower.rfind("https://", 0) == 0)
    rest = 8;
  else if (lower.rfind("http://", 0) == 0)
    rest = 7;
  else
    return false;
  if (url.size() <= rest || url[rest] == '/') return false;  // needs a host
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

bool AppServices::openURL(const std::string& url) {
  if (!isWebAddress(url)) {
    log().info("Refused to open \"{}\": only http and https addresses are opened", url);
    return false;
  }
  // Recorded before the headless check, so openedUrls() lists accepted addresses in both modes.
  openedUrls_.push_back(url);
  log().info("Open URL: {}", url);
  if (headless_) return true;
  // Started directly, never through a shell, so the address cannot run commands.
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    log().info("Could not start xdg-open for {}", url);
    // Still true, because the result tells whether the address was accepted, not whether a browser
    // opened.
    return true;
  }
  // Reap it without blocking the game for long; xdg-open returns quickly.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
  return true;
}

void AppServices::addQuitListener(std::function<void()> listener) {
  quitListeners_.push_back(std::move(listener));
}

void AppServices::notifyQuitListeners() {
  // Iterates over a copy, since a listener that adds another would invalidate the loop. One added
  // meanwhile is not called in this round.
  auto listeners = quitListeners_;
  for (auto& l : listeners) l();
}

namespace {
std::vector<AppServices::StartupCall>& startupList() {
  // A local static is built on first use, so registration from another source file's static
  // initializer works whatever the initialization order.
  static std::vector<AppServices::StartupCall> calls;
  return calls;
}
}  // namespace

void AppServices::registerStartupCall(StartupCall call) {
  startupList().push_back(call);
}

const std::vector<AppServices::StartupCall>& AppServices::startupCalls() {
  return startupList();
}

}  // namespace engine
