/*
 * Checks and opens web addresses, runs the quit listeners and collects the startup calls.
 */
#include "platform/core/AppServices.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/SystemBrowser.h"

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
  // Recorded before the headless check, so the list is kept in both modes.
  openedUrls_.push_back(url);
  log().info("Open URL: {}", url);
  if (headless_) return true;
  if (!openInSystemBrowser(url)) log().info("Could not start xdg-open for {}", url);
  return true;
}

void AppServices::addQuitListener(std::function<void()> listener) {
  quitListeners_.push_back(std::move(listener));
}

void AppServices::notifyQuitListeners() {
  // A copy, so a listener may add another without disturbing this loop; the new one is not called
  // in this pass.
  auto listeners = quitListeners_;
  for (auto& l : listeners) l();
}

namespace {
std::vector<AppServices::StartupCall>& startupList() {
  // Created on first use, because registrations run in static initialisers, whose order across
  // source files is not fixed.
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
