#include "platform/core/Log.h"

#include <cstdio>

namespace engine {

void Log::write(std::string line) {
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
  lines_.push_back(std::move(line));
}

void Log::contentError(const std::string& where, const std::string& what) {
  std::string line = fmt::format("Content error: {}: {}", where, what);
  if (!reported_.insert(line).second) return;
  write(std::move(line));
}

int Log::find(const std::string& needle, size_t from) const {
  for (size_t i = from; i < lines_.size(); ++i)
    if (lines_[i].find(needle) != std::string::npos) return static_cast<int>(i);
  return -1;
}

Log& Log::global() {
  static Log instance;
  return instance;
}

}  // namespace engine
