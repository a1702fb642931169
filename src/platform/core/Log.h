#pragma once
// The debug log: plain lines, echoed to standard error and kept in memory so
// the automation driver can read them back by index. Memory stays bounded: a line
// written again right after itself is kept a few times, then counted on one line
// ("… repeated N times"), and only the newest lines are kept. Indices are absolute:
// line i stays line i after older ones are dropped.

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

  // The kept lines: absolute indices dropped() .. total() - 1.
  const std::vector<std::string>& lines() const { return lines_; }
  size_t dropped() const { return dropped_; }
  size_t total() const { return dropped_ + lines_.size(); }
  void setEcho(bool echo) { echo_ = echo; }
  // Finds the first kept line at or after absolute index `from` containing `needle`; -1 when none.
  int find(const std::string& needle, size_t from = 0) const;

  static constexpr size_t kMaxLines = 20000;  // kept in memory
  static constexpr size_t kKeptRepeats = 3;   // copies of a line kept before they are counted
  static constexpr size_t kMaxDistinctContentErrors = 5000;

  static Log& global();

 private:
  void keep(std::string line, bool echo = true);
  void flushRepeats();

  std::vector<std::string> lines_;
  size_t dropped_ = 0;
  std::string last_;
  size_t repeats_ = 0;
  std::set<std::string> reported_;
  bool echo_ = true;
};

// Shorthand for the process log.
inline Log& log() {
  return Log::global();
}

}  // namespace engine
