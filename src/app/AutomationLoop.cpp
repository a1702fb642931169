#include "app/AutomationLoop.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/automation/Driver.h"
#include "platform/core/Engine.h"

namespace {

// Lines from standard input, read on a thread of their own so a window keeps
// drawing while no request arrives.
class LineQueue {
 public:
  LineQueue() {
    reader_ = std::thread([this] {
      std::string line;
      while (std::getline(std::cin, line)) push(line);
      std::lock_guard lock(mutex_);
      closed_ = true;
      ready_.notify_all();
    });
    reader_.detach();  // blocked in a read until the process ends
  }
  // The next line, waiting for it; nothing once input has ended.
  std::optional<std::string> wait() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return !lines_.empty() || closed_; });
    return popLocked();
  }
  std::optional<std::string> poll() {
    std::lock_guard lock(mutex_);
    return popLocked();
  }
  bool closed() {
    std::lock_guard lock(mutex_);
    return closed_ && lines_.empty();
  }

 private:
  void push(const std::string& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
    ready_.notify_all();
  }
  std::optional<std::string> popLocked() {
    if (lines_.empty()) return std::nullopt;
    std::string l = std::move(lines_.front());
    lines_.pop_front();
    return l;
  }
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::string> lines_;
  bool closed_ = false;
};

void reply(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

bool isBlank(const std::string& s) {
  return s.find_first_not_of(" \t\r") == std::string::npos;
}

}  // namespace

int runAutomation(engine::Engine& engine, bool headless, bool (*runFrame)(engine::Engine&)) {
  engine::Driver driver(engine);
  // Never destroyed: its reader thread may still be blocked in a read, or just
  // returning from one, when the game has already quit.
  static LineQueue* lines = new LineQueue;
  LineQueue& queue = *lines;
  while (!driver.finished()) {
    std::optional<std::string> line = headless ? queue.wait() : queue.poll();
    if (line) {
      if (!isBlank(*line)) reply(driver.handleLine(*line));
      continue;
    }
    if (headless || queue.closed()) break;  // input ended
    if (!runFrame(engine)) break;
  }
  engine.shutdown();
  return 0;
}
