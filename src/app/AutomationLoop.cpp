#include "app/AutomationLoop.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/automation/Driver.h"
#include "platform/core/Engine.h"
#include "platform/core/StopSignals.h"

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
  // The next line if one comes before `deadline`; nothing on time-out or once input has ended.
  template <class TimePoint>
  std::optional<std::string> waitUntil(TimePoint deadline) {
    std::unique_lock lock(mutex_);
    ready_.wait_until(lock, deadline, [&] { return !lines_.empty() || closed_; });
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

// With a window the game runs in real time, one frame every kFrameInterval,
// and requests are answered as soon as they arrive between frames. After a
// reply the next frame waits up to kFollowUp for a further request, so that a
// tool's run of questions is answered at once instead of one per frame; a run
// of requests holds a frame back by at most kMaxHold, so the window keeps
// drawing. Requests that ask for time (step, advance, load) run their frames.
constexpr std::chrono::microseconds kFrameInterval{16667};
constexpr std::chrono::milliseconds kFollowUp{5};
constexpr std::chrono::milliseconds kMaxHold{100};
constexpr std::chrono::milliseconds kSignalPoll{50};

}  // namespace

int runAutomation(engine::Engine& engine, bool headless, bool (*runFrame)(engine::Engine&),
                  const std::filesystem::path& record) {
  using Clock = std::chrono::steady_clock;
  engine::Driver driver(engine);
  std::ofstream log;
  if (!record.empty()) {
    log.open(record, std::ios::app);
    if (!log) std::fprintf(stderr, "skyguard: cannot write the request log %s\n", record.c_str());
  }
  // Never destroyed: its reader thread may still be blocked in a read, or just
  // returning from one, when the game has already quit.
  static LineQueue* lines = new LineQueue;
  LineQueue& queue = *lines;
  Clock::time_point frameDue = Clock::now(), lastReply{};
  while (!driver.finished()) {
    std::optional<std::string> line;
    if (engine::stopSignal()) break;
    if (headless) {
      // Waits in short spells so that a stop signal is seen while no request comes.
      line = queue.waitUntil(Clock::now() + kSignalPoll);
      if (!line && !queue.closed()) continue;
    } else {
      const auto holdUntil =
          std::min(std::max(frameDue, lastReply + kFollowUp), frameDue + kMaxHold);
      line = queue.waitUntil(holdUntil);
    }
    if (line) {
      if (!isBlank(*line)) {
        if (log.is_open()) log << *line << '\n' << std::flush;
        reply(driver.handleLine(*line));
      }
      lastReply = Clock::now();
      continue;
    }
    if (headless || queue.closed()) break;  // input ended
    frameDue = Clock::now() + kFrameInterval;
    if (!runFrame(engine)) break;
  }
  engine.shutdown();
  return 0;
}
