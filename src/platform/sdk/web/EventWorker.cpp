#include "platform/sdk/EventWorker.h"

// The browser build has one thread. Events posted to the worker run at once, on
// the main thread: they are posted from the network's timers at a frame's start,
// where the game takes its callbacks in any case.

namespace engine::sdk {

EventWorker::~EventWorker() = default;

void EventWorker::post(std::function<void()> fn) {
  fn();
}

void EventWorker::drain() {}

}  // namespace engine::sdk
