#pragma once
// The background thread on which the first ad network delivers its events
// unless the game asks for them on the main thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::sdk {

class EventWorker {
 public:
  EventWorker() = default;
  ~EventWorker();
  EventWorker(const EventWorker&) = delete;
  EventWorker& operator=(const EventWorker&) = delete;

  // Runs `fn` on the worker thread (started on first use), in posting order.
  void post(std::function<void()> fn);
  // Returns once everything posted so far has run.
  void drain();
  std::thread::id threadId() const { return thread_.get_id(); }

 private:
  void run();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine::sdk
