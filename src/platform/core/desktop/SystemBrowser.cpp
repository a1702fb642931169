#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/SystemBrowser.h"

extern char** environ;

namespace engine {

bool openInSystemBrowser(const std::string& url) {
  // Started directly, never through a shell, so the address cannot run commands.
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // Reap it without blocking the game for long; xdg-open returns quickly.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
  return true;
}

}  // namespace engine
