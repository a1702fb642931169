#pragma once
// The debug log: plain lines, echoed to standard error and kept in memory so
// the automation driver can read them back by index.

#include <fmt/format.h>

#include <set>
#include <string>
#include <vector>

namespace engine {

class Log {
 public:
  // Appends one line.
  void write(std::string line);
  template <class... Args>
  void info(fmt::format_string<Args...> f, Args&&... args) {
    write(fmt::format(f, std::forward<Args>(args)...));
  }
  // An engine problem worth a look (a device that failed, a setting refused).
  template <class... Args>
  void warning(fmt::format_string<Args...> f, Args&&... args) {
    write("Warning: " + fmt::format(f, std::forward<Args>(args)...));
  }
  // A problem in content (scene, prefab, reference, operation name). Logged once per
  // distinct text, so a bad reference polled every frame does not flood the log.
  void contentError(const std::string& where, const std::string& what);

  const std::vector<std::string>& lines() const { return lines_; }
  void setEcho(bool echo) { echo_ = echo; }
  // Finds the first line at or after `from` containing `needle`; -1 when none.
  int find(const std::string& needle, size_t from = 0) const;

  static Log& global();

 private:
  std::vector<std::string> lines_;
  std::set<std::string> reported_;
  bool echo_ = true;
};

// Shorthand for the process log.
inline Log& log() {
  return Log::global();
}

}  // namespace engine
