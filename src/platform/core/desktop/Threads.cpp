/*
 * Threads are available here; an unknown hardware count of 0 becomes 1.
 */
#include <algorithm>
#include <thread>

#include "platform/core/Threads.h"

namespace engine {

bool canStartThreads() {
  return true;
}
int hardwareThreads() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace engine
