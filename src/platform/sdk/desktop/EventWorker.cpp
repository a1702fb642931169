/*
 * Runs posted functions one at a time, in order, on a thread started by the first post. The queue
 * and the busy and stopping flags are shared under mutex_. drain() waits until nothing is queued
 * or running, and the destructor lets queued work finish before it joins.
 */
#include "platform/sdk/EventWorker.h"

namespace engine::sdk {

EventWorker::~EventWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void EventWorker::post(std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void EventWorker::drain() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void EventWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping with nothing left
    auto fn = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    // Unlocked during the call, so fn can post more work without deadlocking.
    lock.unlock();
    fn();
    lock.lock();
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace engine::sdk
