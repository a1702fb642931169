/*
 * Picks the content folder from a fixed order of places, or says in text why there is none. The
 * short form gathers the binary's folder and the environment value and passes them to the long
 * form, which makes the choice. A non-empty SKYGUARD_CONTENT is final: if it names a bad folder,
 * the search ends with an error instead of trying the other places.
 */
#include "app/ContentFolder.h"

#include <fmt/format.h>

#include <cstdlib>
#include <system_error>

namespace {
// A content folder holds the scenes; anything else (a stale or wrong path) is not one.
bool isContentFolder(const std::filesystem::path& dir) {
  // With an error_code, a missing or unreadable path gives false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_directory(dir / "scenes", ec);
}

std::filesystem::path binaryDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}
}  // namespace

std::optional<std::filesystem::path> findContentFolder(const std::filesystem::path& binaryDir,
                                                       const char* envValue, std::string& error) {
  if (envValue && *envValue) {
    if (isContentFolder(envValue)) return std::filesystem::path(envValue);
    error = fmt::format("SKYGUARD_CONTENT={} is no content folder (it has no scenes/)", envValue);
    return std::nullopt;
  }
  if (binaryDir.empty()) {
    error = "cannot tell where the binary is (no /proc/self/exe); set SKYGUARD_CONTENT";
    return std::nullopt;
  }
  // For a binary in /opt/sky/bin: /opt/sky/bin/content, then /opt/sky/share/skyguard.
  const std::filesystem::path candidates[] = {binaryDir / "content",
                                              binaryDir.parent_path() / "share" / "skyguard"};
  for (const auto& dir : candidates)
    if (isContentFolder(dir)) return dir;
  error = fmt::format("no content folder in {} or {}; set SKYGUARD_CONTENT to one",
                      candidates[0].string(), candidates[1].string());
  return std::nullopt;
}

std::optional<std::filesystem::path> findContentFolder(std::string& error) {
  return findContentFolder(binaryDir(), std::getenv("SKYGUARD_CONTENT"), error);
}
