#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void Log::write(std::string line) {
  if (!lines_.empty() && line == last_) {
    // A few repeats are kept as they are (a reader may look for each); past that,
    // one line counts them, updated in place and echoed once the run ends.
    if (++repeats_ < kKeptRepeats) {
      keep(std::move(line));
    } else if (repeats_ == kKeptRepeats) {
      keep(fmt::format("… repeated {} times", 1), false);
    } else {
      lines_.back() = fmt::format("… repeated {} times", repeats_ - kKeptRepeats + 1);
    }
    return;
  }
  flushRepeats();
  last_ = line;
  keep(std::move(line));
}

void Log::flushRepeats() {
  if (repeats_ >= kKeptRepeats && echo_) std::fprintf(stderr, "%s\n", lines_.back().c_str());
  repeats_ = 0;
}

void Log::keep(std::string line, bool echo) {
  if (echo && echo_) std::fprintf(stderr, "%s\n", line.c_str());
  if (lines_.size() >= kMaxLines) {
    // Drop the older half at once, so keeping a line stays cheap on average.
    const size_t drop = kMaxLines / 2;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
    dropped_ += drop;
  }
  lines_.push_back(std::move(line));
}

void Log::contentError(const std::string& where, const std::string& what) {
  std::string line = fmt::format("Content error: {}: {}", where, what);
  if (reported_.count(line)) return;
  if (reported_.size() >= kMaxDistinctContentErrors) reported_.clear();  // stays bounded
  reported_.insert(line);
  write(std::move(line));
}

int Log::find(const std::string& needle, size_t from) const {
  for (size_t i = std::max(from, dropped_); i < total(); ++i)
    if (lines_[i - dropped_].find(needle) != std::string::npos) return static_cast<int>(i);
  return -1;
}

Log& Log::global() {
  static Log instance;
  return instance;
}

}  // namespace engine
