#include "platform/core/StopSignals.h"

#include <atomic>
#include <csignal>

namespace engine {
namespace {

std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

extern "C" void recordStopSignal(int signal) {
  received.store(signal, std::memory_order_relaxed);
}

}  // namespace

void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = recordStopSignal;
  sigemptyset(&action.sa_mask);
  // Reads of standard input go on; the handler is reset, so a second signal ends the process.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int stopSignal() {
  return received.load(std::memory_order_relaxed);
}

}  // namespace engine
